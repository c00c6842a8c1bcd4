// Code 128 barcodes drawn with QPainter, for reports (no barcode font is needed). Code set B: the printable ASCII
// characters (blank to '~'), a start symbol, the data, the modulo-103 check symbol and the stop symbol.
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace qv::fw {

// The symbols of `text` in code set B, start, check and stop included; empty when a character is outside blank to
// '~' (or the text is empty).
std::vector<int> code128Symbols(const QString& text);
// The widths, in modules, of the bars and spaces of one symbol (bar first): six for a symbol, seven for the stop.
const char* code128Pattern(int symbol);
// Every bar and space of `text`'s barcode, bar first, in modules; empty when it cannot be encoded.
std::vector<int> code128Modules(const QString& text);

// Draws the barcode of `text` filling `area` (less a quiet zone of ten modules on each side), bars black. Draws
// nothing when the text cannot be encoded. `area` in the painter's units.
void drawCode128(QPainter& p, const QRectF& area, const QString& text);

} // namespace qv::fw
