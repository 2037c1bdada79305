#include <cstdio>

int main() {
    std::puts("quarrion: the main window is not built yet.\n"
              "The calculators run on the command line: quarrion-calc --help");
    return 0;
}
