// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/form: the form model that every calculator is. Form (boxes, lists, radio pairs,
// their events), the Prompter that shows its messages, ReportCalculator (the calculate
// step of the calculators that append a report) and the document they append to.

#include "core/form/Prompter.h"
#include "core/library/Material.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quarrion {

// What a box is for. Input boxes are typed into and in the tab order; a read-only
// box shows a value the form sets; result boxes show what a calculation gave.
enum class BoxRole { Input, ReadOnly, Result };

// One edit box of a calculator's form. Its text is what the box shows (the truth,
// as in the dialog); `field` is the double it is bound to. A box of free text (the
// strengths pasted in at once) has no field: the form is not read from it nor
// written to it, its own button reads it.
struct Box {
    std::string name;  // the box's name on the command line and as the widget's object name
    std::string label; // the dialog's label, for help texts
    std::string text;
    double* field = nullptr; // none for a box of free text
    BoxRole role = BoxRole::Input;
    bool enabled = true;
    bool hasLeaveEvent = false;   // the form reacts when the focus leaves the box
    int significantDigits = 15;   // shown as "%.*g"
    bool singlePrecision = false; // the field is a float widened to double
    // A result that is one of a few choices (1, 2, 3) shows the choice's name:
    // valueNames[value] ("" for none); the field keeps the number.
    std::vector<std::string> valueNames;
    // The field's value and the text the form last wrote from it: writing the same value
    // again leaves the text alone while it still reads so, and reading that text again
    // takes what it read as (a design runs a dozen events, each reading and writing every
    // box, and most boxes keep their values).
    std::optional<double> writtenValue;
    int writtenDigits = 15;
    std::string writtenText;
    std::optional<double> writtenReadsAs; // what that text reads as, where it is a number

    bool holdsText() const { return field == nullptr; }
};

// A drop-down list; the program only uses the index of the chosen item.
struct ListControl {
    std::string name;
    std::string label;
    std::vector<std::string> items;
    int index = 0;
    bool enabled = true;
};

// A pair of radio buttons; `first` is true while the first one is chosen.
struct RadioPair {
    std::string name;
    std::string firstLabel;
    std::string secondLabel;
    bool first = true;
    bool enabled = true;
};

// A member of a result object: no value (JSON null), a truth value, a number, a text
// or a list of texts.
using ResultValue = std::variant<std::monostate, bool, double, std::string, std::vector<std::string>>;
// An object of a result list: its members by name, in the order they are written.
using ResultObject = std::vector<std::pair<std::string, ResultValue>>;

// A further result that is not a box: a number, a truth value, list rows (the standard
// deviation's), a list of objects (the rows of a compliance check or a strength evaluation)
// or no value (JSON null: a figure the last calculation had none of).
struct ExtraResult {
    std::string name;
    std::variant<double, std::vector<std::string>, bool, std::vector<ResultObject>, std::monostate> value;
    // A list of texts is the rows of a table the dialog shows, unless this says it is not.
    bool tableRows = true;
};

// A calculator as its dialog has it: boxes, lists and radio buttons, the events that
// the dialog forwards, and the calculate button. The dialog is a layout and a
// binding of this; the command line drives it with words; tests drive it directly.
class Form {
public:
    explicit Form(Prompter& prompter) : prompter_(prompter) {}
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The command-line name ("batch") and the dialog title ("投料量计算").
    virtual std::string_view name() const = 0;
    virtual std::string_view title() const = 0;

    // The controls, each kind in binding (tab) order.
    const std::deque<Box>& boxes() const { return boxes_; }
    const std::deque<ListControl>& lists() const { return lists_; }
    const std::deque<RadioPair>& radios() const { return radios_; }
    const Box* findBox(std::string_view name) const;
    const ListControl* findList(std::string_view name) const;
    const RadioPair* findRadio(std::string_view name) const;

    // What the user does. None of these checks whether the control is enabled or
    // editable; the dialog and the command line only offer what may be done.
    void setText(std::string_view box, std::string text); // typing; no event of its own
    void leaveBox(std::string_view box);                  // the focus leaves the box
    void chooseItem(std::string_view list, int index);    // an item is chosen, even the shown one
    void clickRadio(std::string_view radio, bool first);  // the first or the second button is clicked
    // The calculate button. True when it produced its result; false when a check stopped it.
    virtual bool calculate() = 0;

    // Results that are not boxes.
    virtual std::vector<ExtraResult> extraResults() const { return {}; }

    // The library's materials the form was last filled from (fillFromMaterials), one of
    // a kind at most, in the kinds' order; none until some are chosen. The report names
    // them, and the mix is saved with them.
    const std::vector<Material>& chosenMaterials() const { return chosenMaterials_; }
    void setChosenMaterials(std::vector<Material> materials) { chosenMaterials_ = std::move(materials); }
    // The kinds whose prices cost the mix the form produces, in the kinds' order (none for
    // a form that produces none): chosen for their prices where no control takes their figures.
    virtual std::vector<MaterialKind> costedKinds() const { return {}; }

    // Every control in the order it was added (the tab order): its kind and its index
    // among the controls of that kind.
    enum class ControlKind { Box, List, Radio };
    struct ControlRef {
        ControlKind kind;
        std::size_t index;
    };
    const std::vector<ControlRef>& controlOrder() const { return order_; }

protected:
    Box& addBox(std::string name, double& field, BoxRole role = BoxRole::Input, std::string label = {});
    ListControl& addList(std::string name, std::vector<std::string> items, int index, std::string label = {});
    RadioPair& addRadio(std::string name, std::string firstLabel, std::string secondLabel, bool first = true);
    // A box of free text, empty as the form opens.
    Box& addTextBox(std::string name, std::string label = {});
    Box& box(std::string_view name);
    ListControl& list(std::string_view name);
    RadioPair& radio(std::string_view name);

    // Every input and read-only box's text into its field (a result box keeps the exact
    // value it was given: reading its 15-digit text back would move it by a last bit).
    // At the first box that does not hold a number the
    // framework's "请键入一个数。" is shown (focus to that box) and false returned with
    // no field changed.
    bool readForm();
    // The framework's own reading, for the form's events: the fields before the first
    // box that does not hold a number take their new values, that box and the later
    // ones keep theirs; the message is shown and false returned.
    bool readFormPartly();
    // Every field into its box ("%.15g", or the name of its value).
    void writeForm();
    // The result boxes' fields alone into their boxes: what is typed elsewhere stays.
    void writeResults();
    // Every field but the results' into its box: on a form nobody sees, whose results
    // are read from their fields (a result box's text is never read back).
    void writeAllButResults();

    // A message box with the caption "提示".
    void inform(std::string text);
    // A framework message (exclamation icon, the program's name as caption).
    void frameworkMessage(std::string text, std::string focusBox = {});

    // Events; the defaults do nothing.
    virtual void onLeave(std::string_view /*box*/) {}
    virtual void onItemChosen(std::string_view /*list*/, int /*index*/) {}
    virtual void onRadioClicked(std::string_view /*radio*/, bool /*first*/) {}

    // All bound field values, in box order (to put them back after a refused step);
    // a box of free text counts as 0 and is not put back.
    std::vector<double> fieldValues() const;
    void restoreFieldValues(const std::vector<double>& values);

    Prompter& prompter() { return prompter_; }

private:
    bool readBox(const Box& b, double& value) const;
    static std::string textOf(const Box& b);

    Prompter& prompter_;
    std::deque<Box> boxes_;
    std::deque<ListControl> lists_;
    std::deque<RadioPair> radios_;
    std::vector<ControlRef> order_;
    std::vector<Material> chosenMaterials_;
};

// The text of the framework's message for a box that does not hold a number.
inline constexpr const char* kNotANumberMessage = "请键入一个数。";

} // namespace quarrion
