/*
 * Turns text into a barcode in three steps: characters to symbol numbers, symbols to bar and space
 * widths, widths to black rectangles. Each step calls the one before it, so a caller needs just
 * the last one it wants. Text that cannot be encoded gives an empty list, which passes through the
 * steps and ends as nothing drawn. The constant pattern table is the one thing the steps share.
 */
#include "framework/barcode.h"

#include <QPainter>
#include <numeric>

namespace qv::fw {

namespace {

// The 107 symbols of Code 128: bar, space, bar, space, bar, space widths (the stop has a seventh bar).
const char* const kPatterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211",  "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113",  "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113",  "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",  "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112",  "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112",  "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",  "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
constexpr int kStartB = 104;
constexpr int kStop = 106;
constexpr int kQuiet = 10;

} // namespace

const char* code128Pattern(int symbol)
{
    return symbol >= 0 && symbol <= kStop ? kPatterns[symbol] : "";
}

std::vector<int> code128Symbols(const QString& text)
{
    if (text.isEmpty())
        return {};
    std::vector<int> out = {kStartB};
    // The start symbol counts once, and so does the first character, which is why position starts
    // at 1.
    int check = kStartB;
    int position = 1;
    for (const QChar c : text) {
        const int u = c.unicode();
        if (u < 32 || u > 126)
            return {};
        out.push_back(u - 32);
        check += (u - 32) * position++;
    }
    // For "A": 104 + 33 * 1 = 137, and 137 % 103 = 34, so the symbols are 104, 33, 34, 106.
    out.push_back(check % 103);
    out.push_back(kStop);
    return out;
}

std::vector<int> code128Modules(const QString& text)
{
    std::vector<int> modules;
    for (int symbol : code128Symbols(text))
        for (const char* w = code128Pattern(symbol); *w; ++w)
            modules.push_back(*w - '0');
    return modules;
}

void drawCode128(QPainter& p, const QRectF& area, const QString& text)
{
    const std::vector<int> modules = code128Modules(text);
    if (modules.empty() || area.width() <= 0 || area.height() <= 0)
        return;
    // "A" takes 11 + 11 + 11 + 13 = 46 modules, 66 with the quiet zones; an area 132 wide gives a
    // unit of 2.
    const int total = std::accumulate(modules.begin(), modules.end(), 0) + 2 * kQuiet;
    const double unit = area.width() / total;
    double x = area.x() + kQuiet * unit;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (size_t i = 0; i < modules.size(); ++i) {
        const double w = modules[i] * unit;
        // Symbols before the stop have six widths, so even indexes stay bars across symbol
        // borders.
        if (i % 2 == 0)
            p.drawRect(QRectF(x, area.y(), w, area.height()));
        x += w;
    }
    p.restore();
}

} // namespace qv::fw
