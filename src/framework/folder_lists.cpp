/*
 * Fills the volume box and the folder list of a folder window and reads a list's rows back; each
 * fill clears the widget first.
 */
#include "framework/folder_lists.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStorageInfo>

namespace qv::fw {

void fillVolumes(QComboBox* box)
{
    box->clear();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        // Skips volumes that cannot be listed now, such as a drive without a medium.
        if (!v.isValid() || !v.isReady())
            continue;
        const QString root = v.rootPath();
        const QString name = v.displayName();
        box->addItem(name == root ? root : QStringLiteral("%1 (%2)").arg(name, root), root);
    }
}

void fillFolders(QListWidget* list, const QDir& dir)
{
    list->clear();
    // Added by hand, since the listing below leaves out both dot entries.
    if (!dir.isRoot())
        list->addItem(QStringLiteral(".."));
    list->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

QStringList rowTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace qv::fw
