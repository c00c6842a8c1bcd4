// The parts that the program's own folder windows (the file chooser, the picture browser) share. They read names
// and kinds only: no file of a listed folder is ever opened.
#pragma once

#include <QStringList>

class QComboBox;
class QDir;
class QListWidget;

namespace qv::fw {

// Fills `box` with the mounted volumes ("name (root)", or the root alone), each carrying its root path.
void fillVolumes(QComboBox* box);
// Fills `list` with ".." (unless `dir` is a root) and the folders of `dir`, sorted by name.
void fillFolders(QListWidget* list, const QDir& dir);
// The texts of `list`'s rows, in order.
QStringList rowTexts(const QListWidget* list);

} // namespace qv::fw
