#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""read-workbook.py FILE.xlsx: a workbook as openpyxl reads it, as text to compare.

One block per sheet: its name, its frozen pane, its columns' widths (in whole digits),
then every cell that holds a value,
row by row, as "A1 s TEXT" for a text and "B3 n VALUE FORMAT" for a number (its value
in at most 15 significant digits, and its number format). An empty cell is left out.
"""
import sys

import openpyxl


def number(value):
    return format(float(value), ".15g")


def main(path):
    book = openpyxl.load_workbook(path)
    out = ["sheets " + ", ".join(book.sheetnames)]
    for sheet in book.worksheets:
        out.append("sheet " + sheet.title)
        out.append("frozen " + str(sheet.freeze_panes))
        widths = sorted(sheet.column_dimensions.items(), key=lambda item: (len(item[0]), item[0]))
        out.append("widths " + " ".join("%s=%d" % (name, int(d.width)) for name, d in widths if d.width))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                if cell.data_type == "s" or isinstance(cell.value, str):
                    out.append("%s s %s" % (cell.coordinate, cell.value))
                elif cell.data_type == "n":
                    out.append("%s n %s %s" % (cell.coordinate, number(cell.value), cell.number_format))
                else:
                    out.append("%s %s %r" % (cell.coordinate, cell.data_type, cell.value))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
