// Declared texts as widget texts. In a declared text (a caption, prompt, menu item, tab or button text) an "&"
// in front of a letter or digit marks the control's access key, "&&" is one ampersand, an "&" that opens the text in
// front of a blank ("& Category:") marks the blank and is not drawn, and any other "&" ("&Team Kumite & Kata",
// "Fees &") is the character itself. Qt reads every single "&" as a marker,
// so every text that reaches a widget which underlines access keys goes through mnemonicText().
#pragma once

#include <QString>

namespace qv::fw {

// The declared text as Qt's widgets read it: the access-key markers kept, literal ampersands doubled.
QString mnemonicText(const QString& declared);
// A text that marks no access key (a record's value, a window title listed in a menu): every "&" doubled.
QString literalText(const QString& text);
// What the declared text reads on the screen: "&Name:" gives "Name:", "Sales & Marketing" stays.
QString withoutMnemonics(const QString& declared);
// Whether the declared text marks an access key.
bool hasMnemonic(const QString& declared);
// The declared text as rich text with its access-key letter underlined, for a label that carries a hot key but has
// no control to hand the focus to ("&TID:" over a read-only number).
QString underlinedMnemonicHtml(const QString& declared);

} // namespace qv::fw
