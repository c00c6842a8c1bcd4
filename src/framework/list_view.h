// The table view of a list. It shows one page and never scrolls by itself: its vertical scroll bar is the list's
// own, whose arrows, page areas and ends ask the list to move (the list knows only whether rows lie before and
// after its page, not how many).
#pragma once

#include <QScrollBar>
#include <QTableView>

namespace qv::fw {

class ListTableView : public QTableView {
    Q_OBJECT
public:
    explicit ListTableView(QWidget* parent = nullptr);

    QScrollBar* pageBar() const { return bar_; }
    // Where the page stands: at the start, in the middle or at the end.
    void setPagePosition(bool rowsBefore, bool rowsAfter);
    // Rows that fit in the view at its present size.
    int visibleRows() const;
    // The last column's declared width: it gives up to a fifth of it rather than have a scroll bar take a row.
    void setLastColumnWidth(int pixels);
    // The lines of text a row holds (cells of names one under another): the rows are that tall in the view's font.
    void setRowLines(int lines);
    // Typing on the list moves it only through the locator of its order: the view's own type-ahead search of the
    // page's first column does nothing.
    void keyboardSearch(const QString&) override {}
    // The group heading of each column (blank: none): a band over the headings of neighbouring columns of one group.
    void setColumnGroups(const QStringList& groups);
    // What the view says while it shows no row; blank: nothing.
    void setEmptyText(const QString& text);
    QString emptyText() const { return emptyText_; }

signals:
    void lineDown();
    void lineUp();
    void pageDown();
    void pageUp();
    void toFirst();
    void toLast();

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void barAction(int action);
    void fitRowHeight();
    void fitLastColumn();

    QScrollBar* bar_;
    bool before_ = false, after_ = false;
    int lastWidth_ = 0;
    int rowLines_ = 1;
    QString emptyText_;
};

} // namespace qv::fw
