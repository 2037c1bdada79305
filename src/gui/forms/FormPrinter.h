// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/export/FormLayout.h"
#include "gui/report/PagedPrint.h"

#include <QFont>

#include <unordered_map>
#include <vector>

class QPainter;
class QPrinter;

namespace quarrion::gui {

// A form laid out for one printer, in the frame every printed page has (PagedPrint):
// the title centred at the top of each page, then the page-header tables and the body's
// rows as the form's pagination puts them, each table as wide as the text, its columns
// in their proportions. The texts are in the dialogs' Song face, 10.5 points (the title
// 16 points, bold), each wrapped within its cell, which grows to hold it.
class FormPrinter : public PagedPrint {
public:
    FormPrinter(const FormLayout& form, QPrinter& printer, const QString& header = {});
    ~FormPrinter() override;

    int pageCount() override;
    void paintPage(QPainter& painter, int pageNumber) override;

    const QFont& cellFont() const { return m_cellFont; }
    const QFont& titleFont() const { return m_titleFont; }

private:
    bool hasPage(int pageNumber) override;
    void layOut();
    double rowHeight(const FormTable& table, const FormRow& row);
    // Draws the rows from `first` to `end` of `table` at `y` and returns the y below them.
    double paintRows(QPainter& painter, const FormTable& table, const std::vector<FormRow>& rows,
                     std::size_t first, std::size_t end, double y);
    // The cells' widths in dots: each table as wide as the text.
    double columnScale(const FormTable& table) const;
    double dots(double mm) const { return mm * m_dotsPerMm; }

    FormLayout m_form;
    QFont m_cellFont;
    QFont m_boldFont;
    QFont m_titleFont;
    double m_dotsPerMm = 1;
    double m_titleHeight = 0;
    bool m_laidOut = false;
    std::vector<FormPage> m_pages;
    std::unordered_map<const FormRow*, double> m_rowHeights;
};

} // namespace quarrion::gui
