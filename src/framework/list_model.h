// The Qt face of a list's page: a table model over the rows the pager holds, formatted by the columns' pictures and
// coloured by their colour rules, and the delegate that paints a highlighted cell in its own colours.
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <vector>

#include "framework/list_decl.h"
#include "framework/picture.h"

namespace qv::fw {

class ListSource;

// The MIME type of a cell dragged from a list to a query panel: "column title;value".
inline constexpr const char* kFilterMime = "application/x-qv-filterobj";

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { SelectedTextRole = Qt::UserRole + 1, SelectedBackgroundRole };

    ListModel(const ListSource& source, const std::vector<ListColumn>& columns,
              std::function<CellColors(const ListRow&, int)> rowColors, QObject* parent = nullptr,
              int greenbar = kNoColor);

    void setRows(const std::vector<ListRow>* rows); // the pager's page; null = none
    QString text(int row, int column) const;        // the cell as shown
    QString text(const ListRow& row, int column) const;
    const ListColumn& column(int c) const { return columns_[static_cast<size_t>(c)]; }
    // A column's heading as its header shows it (broken into lines, in a font of its own); its title stays its name.
    void setHeading(int c, const QString& shown, const QFont& font);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    CellColors colorsOf(const ListRow& row, int column) const;

    std::vector<ListColumn> columns_;
    std::vector<Picture> pictures_;
    std::vector<int> positions_; // the record of each column's field in a row
    QHash<int, std::pair<QString, QFont>> headings_;
    std::function<CellColors(const ListRow&, int)> rowColors_;
    int greenbar_ = kNoColor;
    const std::vector<ListRow>* rows_ = nullptr;
};

// Paints a cell as the style paints it, its text laid out once for each text, width and font it meets: a page after a
// search or a move repeats most of its texts (divisions, countries, codes), which then cost no layout again.
class ListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // a text of several lines is drawn and measured line by line
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    struct Shaped {
        QStaticText text; // elided where it does not fit, aligned across the width
        int height;       // as the style aligns it in the cell
    };
    mutable QHash<QString, Shaped> shaped_; // by text, width and font
};

Qt::Alignment toQt(Align a);

} // namespace qv::fw
