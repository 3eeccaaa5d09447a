#pragma once

// Field help of the data-entry control: which help text, place and menu
// belong to each field (by its DataEntryObject value, 0 to 69), and the tip
// box that shows a field's help just above and to the left of the field,
// with a "More Help..." link that asks the host for the field's help topic
// (3000 + the field's value).

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class DataEntryLocalizer;
class QLabel;
class QTabBar;
class QWidget;

namespace zrdde {

// How a field's tip is anchored. The widgets of the control know their
// place in the control, so every rule comes down to the field's top left
// corner in the control; the rule is kept as the table's documentation.
enum class TipAnchor { None, Plain, YearlyGrid, QuarterlyGrid, OptionGroup, Tab };

struct DataEntryFieldInfo
{
    int value = -1;             // DataEntryObject value
    const char *name = "";      // "doName"
    const char *control = "";   // "txtName"; "" for a value without a field
    int helpId = 0;             // string-table id of the help text; 0: none
    TipAnchor anchor = TipAnchor::None;
    bool menu = false;          // a right click opens the field menu
};

// The row of the field table for a value, nullptr outside 0..69.
const DataEntryFieldInfo *DataEntryField(int value);
// The help-text id of a value (158 + value - 64 for the tabs); 0 when the
// value has no help (no field, 4062 beside the tabs, outside the table).
int FieldHelpId(int value);

// The current field's help text and the point (in the control's
// coordinates) whose upper left the box sits at.
struct TipLocation
{
    QString text;    // empty: nothing to show
    QPoint anchor;
};

// The tip of a field: its help text and its top left corner mapped into
// the control (scrolled grids and frames included). A value without help,
// a null field or no string table gives an empty text.
TipLocation LocateFieldTip(const DataEntryLocalizer *strings, int currentObject, const QWidget *field,
                           const QWidget *control);
// The tip of a tab (currentObject 64 to 68): left at the tab's right edge,
// top at pagesTop (the pages' top in the control).
TipLocation LocateTabTip(const DataEntryLocalizer *strings, int currentObject, const QTabBar *tabStrip,
                         const QWidget *control, int pagesTop);

// Sizes of the tip box in pixels (the box: background, shadow, texts).
struct TipBoxLayout
{
    bool wrap = false;     // the help text wraps at labelWidth
    int labelWidth = 0;
    int labelHeight = 0;
    QRect background;
    QRect shadow;
    QPoint label;
    QPoint link;
    QSize box;
};
// Lays the box out: the help text wraps when wider than the control's
// width / 1.2 (a control narrower than a third of the screen) or / 1.3; the
// text is at least 1.5 times as wide as the link; margins around it, the
// shadow offset below right, the link under the text at its right edge.
// heightForWidth gives the wrapped text's height at a width.
TipBoxLayout LayoutTipBox(int controlWidth, int screenWidth, QSize textSize, QSize linkSize,
                          const std::function<int(int)> &heightForWidth);
// The box's place: its lower right corner a few pixels right of the anchor,
// never left of or above the control (0 instead).
QPoint TipBoxPosition(QPoint anchor, QSize box);

// The tip box: a child of the control, hidden until shown. A click on the
// text hides it; a click on the link hides it and raises MoreHelp with
// 3000 + the field's value.
class FieldTipBox : public QFrame
{
    Q_OBJECT

public:
    explicit FieldTipBox(QWidget *control);

    // Fills, sizes, places and shows the box for the field value at the
    // anchor (the control's coordinates). An empty text shows nothing.
    void ShowTipBox(const QString &text, int currentObject, QPoint anchor);
    // Shows the tip of a located field.
    void ShowTipBox(const TipLocation &tip, int currentObject) { ShowTipBox(tip.text, currentObject, tip.anchor); }
    void HideTipBox() { hide(); }

    QString tipText() const;
    int tipObject() const { return m_object; }
    // The link, for tests and keyboard access.
    QLabel *moreHelpLink() const { return m_link; }

signals:
    void MoreHelp(int intObject);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void LayoutTipBox();

    QLabel *m_text = nullptr;
    QLabel *m_link = nullptr;
    TipBoxLayout m_layout;
    int m_object = 0;
};

} // namespace zrdde
