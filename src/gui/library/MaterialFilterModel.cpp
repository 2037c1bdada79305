// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/MaterialFilterModel.h"

#include "gui/library/MaterialTableModel.h"

namespace quarrion::gui {

MaterialFilterModel::MaterialFilterModel(MaterialTableModel& materials, QObject* parent)
    : QSortFilterProxyModel(parent), materials_(materials) {
    setSourceModel(&materials);
    setSortRole(MaterialTableModel::kSortRole);
    setSortLocaleAware(true); // names in Chinese sort as the desktop's language sorts them
}

void MaterialFilterModel::setFilterWords(const QString& text) {
    // Any blank separates words: a full-width one, typed with a Chinese input method, too.
    const QStringList words = text.toLower().simplified().split(u' ', Qt::SkipEmptyParts);
    if (words == words_)
        return;
    words_ = words;
    invalidateFilter();
}

void MaterialFilterModel::setShowArchived(bool show) {
    if (show == showArchived_)
        return;
    showArchived_ = show;
    invalidateFilter();
}

bool MaterialFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (!showArchived_ && materials_.material(sourceRow).archived)
        return false;
    if (words_.isEmpty())
        return true;
    const QString& text = materials_.searchText(sourceRow);
    for (const QString& w : words_)
        if (!text.contains(w))
            return false;
    return true;
}

} // namespace quarrion::gui
