// The program's own drawings for the picture names that windows and reports declare ("SAVE.ICO", "qvnICON.ico",
// "qvn.png" …) and the icon of each of the six programs. The drawings are built into the programs; a file of the
// same name in the data folder, the program's folder or its "assets" folder is found first (WindowBuilder::
// assetPath), so a site can put its own picture in their place.
#pragma once

#include <QIcon>
#include <QString>

namespace qv::fw {

// The built-in drawing that stands for a declared picture name (any letter case, with or without a folder):
// a resource path such as ":/icons/save.svg"; empty when the name has none.
QString builtInPicture(const QString& name);
// Every picture name that has a built-in drawing.
QStringList builtInPictureNames();

// The icon of a program by its name ("Arenadesk", "Formboard", "Boutdesk", "Boutwall", "Soloview", "Squadview");
// a null icon for another name.
QIcon programIcon(const QString& program);

} // namespace qv::fw
