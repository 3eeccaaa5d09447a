/*
 * Joins the graph model to the screen: a plot view and a header view draw their papers through the
 * controller's module, and the movable objects lie above them as overlay items rebuilt from the
 * model. Draw is the full pass, from layout to plot, header and syncOverlay; a drag or a typed
 * rate needs syncOverlay alone. Property setters reach Draw through the repaint and redraw
 * callbacks, which merge many changes into one queued draw and wait while the widget is hidden.
 * Mouse events of both views come in through eventFilter, where the overlay tag under the pointer
 * tells which object was hit.
 */
#include "ZRDGraph.h"

#include "CachedScrollBar.h"
#include "GraphControls.h"
#include "GrowthRateDialog.h"
#include "Localizer.h"
#include "LogoPicture.h"
#include "ZRDFactory.h"
#include "PainterSurface.h"
#include "TwipsView.h"
#include "VB.h"
#include "mdlPrint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QPrinter>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

// The constructor looks the string table up under the same name that registerZRD_Graph files it
// under.
const QString GraphLocalizerName = QStringLiteral("IZRD_Graph.Localizer");

// Overlay tags: which screen object an overlay item shows.
enum Tag {
    // The ranges must not overlap, since tags are decoded by comparing bounds: years take 1000 to
    // 1009, series parts 2000 to 2110, the bubble 3000 and the circles 4000 to 4008.
    YearTag = 1000,   // + label index
    SeriesTag = 2000, // + 100 x series (0 sales, 1 EPS) + part
    BubbleTag = 3000,
    CircleTag = 4000, // + circle number
};
// The position in this list is the last part of a series tag. Estimate is 6, so the EPS estimate
// has the tag 2000 + 100 + 6 = 2106. The list must stay below 100 entries or sales parts would run
// into the EPS range.
enum Part { TrendStart, TrendEnd, ProjStart, ProjEnd, StartValue, EndValue, Estimate, TrendGrowth, Method, TrendLine, ProjLine };

// The graph object code and drag source of a series part.
int objectCode(Series s, int part)
{
    const bool sales = s == Series::Sales;
    switch (part) {
    case TrendStart:
    case TrendEnd: return sales ? 6 : 15;
    case ProjStart:
    case ProjEnd: return sales ? 7 : 16;
    case StartValue: return sales ? 4 : 13;
    case EndValue: return sales ? 8 : 17;
    case Estimate: return sales ? 5 : 14;
    case TrendGrowth: return sales ? 3 : 12;
    case Method: return sales ? 27 : 26;
    // The two lines have no code of their own; callers take 0 to mean that there is no object to
    // act on.
    default: return 0;
    }
}

// The control table number of an overlay tag (-1 for none).
int controlOfTag(int tag)
{
    if (tag >= YearTag && tag < YearTag + 10)
        return gcLblYear;
    if (tag == BubbleTag)
        return gcLblBubble;
    if (tag >= CircleTag && tag < CircleTag + 9)
        return gcShpCircles;
    if (tag < SeriesTag || tag >= BubbleTag)
        return -1;
    // Takes a series tag apart again: 2106 leaves 106, which is not below 100 and so means EPS,
    // and the remainder 6 is the estimate.
    const bool sales = (tag - SeriesTag) < 100;
    switch ((tag - SeriesTag) % 100) {
    case TrendStart:
    case TrendEnd: return sales ? gcLblRevMarker : gcLblEPSMarker;
    case ProjStart:
    case ProjEnd: return sales ? gcLblProjRevMarker : gcLblProjEPSMarker;
    case StartValue: return sales ? gcLblRevMax : gcLblEPSMax;
    case EndValue: return sales ? gcLblProjRev : gcLblProjEPS;
    case Estimate: return sales ? gcLblEstRev : gcLblEstEPS;
    case TrendGrowth: return sales ? gcLblRev : gcLblEPS;
    case Method: return sales ? gcLblCompRev : gcLblCompEPS;
    case TrendLine: return sales ? gcLnUserRev : gcLnUserEPS;
    case ProjLine: return sales ? gcLnUserProjRev : gcLnUserProjEPS;
    default: return -1;
    }
}

// The control's small picture for the look without a company: a rising
// line over a paper grid.
void paintEmptyPicture(QPainter &p, const QRect &r)
{
    p.fillRect(r, Qt::white);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int i = 1; i < 4; ++i) {
        p.drawLine(r.left() + r.width() * i / 4, r.top(), r.left() + r.width() * i / 4, r.bottom());
        p.drawLine(r.left(), r.top() + r.height() * i / 4, r.right(), r.top() + r.height() * i / 4);
    }
    p.setPen(QPen(Qt::blue, std::max(1, r.width() / 12)));
    p.drawLine(r.bottomLeft() + QPoint(2, -2), r.topRight() + QPoint(-2, 2));
    p.setPen(Qt::gray);
    // A rectangle drawn with a one-pixel pen reaches one pixel further right and down than its
    // size says, so it is made smaller to stay inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

// Makes the string table available under its name. The graph calls this itself when it uses the
// shared factory; a host that passes its own factory has to register a creator there first.
void registerZRD_Graph(ZRDFactory &factory)
{
    factory.registerCreator<Localizer>(GraphLocalizerName, [] {
        return std::make_shared<Localizer>(QStringLiteral(":/graph/strings.tsv"));
    });
}

// The plot: its paper is the graph as drawn, its overlay the movable objects.
class GraphPlotView : public TwipsView
{
public:
    // Mouse tracking delivers moves with no button pressed, which the hover bubble, the pointer
    // shapes and the MouseMove signal depend on.
    explicit GraphPlotView(ZRDGraph *owner) : TwipsView(owner), m_owner(owner) { setMouseTracking(true); }
protected:
    // One clear per drawing: it starts the kept drawing anew.
    void drawPaper(ImageSurface &paper) override
    {
        paper.ScaleTwips();
        paper.Cls();
        // Without a company the paper is cleared and left blank.
        if (m_owner->controller().heldCompany())
            m_owner->drawPlot(paper, false);
    }

private:
    ZRDGraph *m_owner;
};

class GraphHeaderView : public TwipsView
{
public:
    explicit GraphHeaderView(ZRDGraph *owner) : TwipsView(owner), m_owner(owner) { setMouseTracking(true); }

protected:
    void drawPaper(ImageSurface &paper) override
    {
        paper.ScaleTwips();
        paper.Cls();
        // The view's pixel size is turned into twips, the unit drawHeader works in, and the header
        // starts at the top of its own paper, hence the 0.
        if (m_owner->controller().heldCompany())
            m_owner->drawHeader(paper, false, width() * paper.TwipsPerPixelX(), height() * paper.TwipsPerPixelY(), 0);
    }

private:
    ZRDGraph *m_owner;
};

ZRDGraph::ZRDGraph(QWidget *parent, ZRDFactory *factory)
    : QWidget(parent)
{
    // With no factory given, the shared instance is used and the first graph registers the string
    // table there. A factory passed in is used as it is, so one without the table leaves m_strings
    // null.
    ZRDFactory &from = factory ? *factory : ZRDFactory::instance();
    if (!factory && !from.isRegistered(GraphLocalizerName))
        registerZRD_Graph(from);
    m_strings = from.create<Localizer>(GraphLocalizerName);
    // The default way of showing a message is a modal warning box. It is held as a function so
    // that a host can replace it.
    m_message = [this](const QString &text) {
        QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                        this);
        box.exec();
    };
    if (!m_strings) {
        // Said once the constructor has returned, so that a host (or a
        // test) can still install its own way of showing it.
        QTimer::singleShot(0, this, [this] {
            if (m_message)
                m_message(QStringLiteral("KDF Graph\rBad or missing localizer object"));
        });
    }

    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);

    m_header = new GraphHeaderView(this);
    m_plot = new GraphPlotView(this);
    // The views' mouse and wheel events are handled in this class's eventFilter, not in the views.
    m_plot->installEventFilter(this);
    m_header->installEventFilter(this);
    // A new size draws a paper again; its objects follow the new drawing.
    connect(m_plot, &TwipsView::paperResized, this, [this] {
        // Draw ends with its own syncOverlay, so a size change noticed in the middle of a drawing
        // needs no extra one.
        if (!m_drawing)
            syncOverlay();
    });
    connect(m_header, &TwipsView::paperResized, this, [this] {
        if (!m_drawing)
            syncOverlay();
    });
    m_plot->setObjectName(QStringLiteral("picGraph"));
    m_header->setObjectName(QStringLiteral("picHeader"));
    m_scroll = new CachedScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("scrVertical"));
    m_scroll->hide();
    m_scroll->installEventFilter(this);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) { scrollTo(value); });

    GraphController &g = m_graph;
    // Captions changed between draws (a drag, a typed rate) are measured on
    // the plot's paper, in its plot units, with the label font.
    g.module.measure = [this](const QString &text) {
        ImageSurface &paper = m_plot->paper();
        // The paper's own font is put back after measuring, so that measuring leaves no trace on
        // the drawing surface.
        const FontSpec keep = paper.font();
        paper.setFont(m_graph.module.labelFont);
        const QSizeF size(paper.TextWidth(text), paper.TextHeight(text));
        paper.setFont(keep);
        return size;
    };
    // The controller and its module get plain pointers; m_strings keeps the table alive. Both are
    // null when no table was found.
    g.strings = m_strings.get();
    g.module.strings = m_strings.get();
    g.propertyChanged = [this](const QString &name) { emit propertyChanged(name); };
    g.circleChange = [this](int n) { emit CircleChange(n); };
    g.repaint = [this] {
        // Legend entries and circles follow a switch once the graph is up.
        // A hidden graph (a load sets one property after another before the
        // view is shown) is drawn once, when shown; a shown one once the
        // setting is over, whatever number of properties it set.
        if (!m_graph.drawn() || m_graph.busy())
            return;
        // Asks whether this widget would show if its window did. A graph inside a window that has
        // not been opened yet therefore does not count as hidden.
        if (!isVisibleTo(window()))
            m_drawnHidden = m_changedHidden = true;
        else
            queueDraw();
    };
    g.redraw = [this] {
        // Without a company a hidden graph takes the normal path too, since layoutViews then just
        // sets up the empty look.
        if (!isVisibleTo(window()) && m_graph.heldCompany()) {
            // Nothing is laid out or drawn while hidden. showEvent finds both flags set and does
            // the two then.
            m_drawnHidden = m_changedHidden = true;
            return;
        }
        // Laid out at once (what the host asks of the graph's geometry
        // stays true); drawn once the setting is over. The draw is posted
        // first, so it runs before the pictures' own draw for a new size.
        queueDraw();
        layoutViews();
    };
    g.assistant = [this](int n, bool on, qint32 color, const QString &value) { emit Assistant(n, on, color, value); };
    g.salesBasedEPS = [this] { emit SalesBasedEPS(); };
    g.showObjectHelp = [this] { ShowObjectHelp(); };

    // The help box: a text, a "more help" link, a background and a shadow.
    m_tipBox = new QWidget(this);
    m_tipShadow = new QWidget(m_tipBox);
    m_tipBack = new QWidget(m_tipBox);
    m_tipText = new QLabel(m_tipBox);
    m_tipLink = new QLabel(m_tipBox);
    for (QWidget *w : {m_tipShadow, m_tipBack})
        w->setAutoFillBackground(true);
    QPalette shadow = m_tipShadow->palette();
    shadow.setColor(QPalette::Window, Qt::darkGray);
    m_tipShadow->setPalette(shadow);
    QPalette back = m_tipBack->palette();
    back.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    m_tipBack->setPalette(back);
    m_tipBox->setObjectName(QStringLiteral("picToolTip"));
    m_tipText->setObjectName(QStringLiteral("lblToolTip"));
    m_tipLink->setObjectName(QStringLiteral("lblMoreHelp"));
    // Help texts are shown character by character; a text that looks like markup is not
    // interpreted.
    m_tipText->setTextFormat(Qt::PlainText);
    m_tipText->setAutoFillBackground(true);
    QPalette tipText = m_tipText->palette();
    tipText.setColor(QPalette::Window, back.color(QPalette::Window));
    tipText.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::WindowText));
    m_tipText->setPalette(tipText);
    m_tipLink->setText(m_strings ? m_strings->LoadString(143, QStringLiteral("More Help...")) : QStringLiteral("More Help..."));
    QFont linkFont = m_tipLink->font();
    linkFont.setUnderline(true);
    m_tipLink->setFont(linkFont);
    QPalette linkPalette = m_tipLink->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    m_tipLink->setPalette(linkPalette);
    m_tipLink->setCursor(pointerCursor(101));
    // Clicks on the link and on the text are picked up in eventFilter, as a plain label has no
    // click signal.
    m_tipLink->installEventFilter(this);
    m_tipText->installEventFilter(this);
    m_tipBox->installEventFilter(this);
    m_tipBox->setMouseTracking(true);
    m_tipBox->hide();
    g.runGrowthDialog = [this](const GraphController::GrowthDialogInput &in) {
        // The dialog lives for one call. Its reset flags are copied after it has closed but while
        // the object still exists.
        GrowthRateDialog dialog(this);
        GraphController::GrowthDialogOutcome out;
        out.result = dialog.enumJudgment(in.epsText, in.epsResetText, in.salesText, in.salesResetText, out.epsText,
                                         out.salesText, in.item);
        out.epsReset = dialog.EPSReset;
        out.revReset = dialog.REVReset;
        return out;
    };

    // Losing the focus to something outside the control closes the help box.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            // The new focus widget is null when the whole application loses the focus, and in that
            // case the box stays open.
            if (now && now != this && !isAncestorOf(now))
                hideTip();
        });
    }

    // The defaults of a control sited without stored properties.
    ReadProperties(QVariantMap());
}

ZRDGraph::~ZRDGraph() = default;

TwipsView *ZRDGraph::plotView() const
{
    return m_plot;
}

TwipsView *ZRDGraph::headerView() const
{
    return m_header;
}

// Turns a pixel position in the plot view into plot units; plotViewPos goes the other way and
// rounds to a whole pixel.
QPointF ZRDGraph::plotPoint(const QPoint &plotViewPos) const
{
    return m_plot->toUser(QPointF(plotViewPos));
}

QPoint ZRDGraph::plotViewPos(double x, double y) const
{
    return m_plot->paperSurface().toDevice(x, y).toPoint();
}

// Gives the plot's share of the primary screen's area, which DrawGraph receives as its size
// measure. A plot of 960 x 540 on a screen of 1920 x 1080 gives 0.25. With no screen, or one
// without area, it is 0.5, the value drawPlot also passes for paper.
double ZRDGraph::screenAreaRatio() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0.5;
    const double area = double(screen->size().width()) * screen->size().height();
    return area > 0 ? double(m_plot->width()) * m_plot->height() / area : 0.5;
}

// ---------------------------------------------------------------------------
// Company and drawing

void ZRDGraph::setObjCompany(const ZRDCompanyPtr &company)
{
    m_graph.setObjCompany(company);
    layoutViews();
}

void ZRDGraph::drawPlot(TwipsSurface &surface, bool paper)
{
    // The labels a draw places are the graph's own doing, not a change the
    // host must answer with CircleChange.
    const auto busy = m_graph.busyWhile();
    // The busy guard lasts until this call returns. While it is held, repaint, Draw and
    // layoutViews return at once, so nothing set during a draw can start another one.
    m_graph.module.DrawGraph(surface, paper, paper ? 0.5 : screenAreaRatio());
}

void ZRDGraph::drawHeader(TwipsSurface &surface, bool paper, double width, double height, double top)
{
    double logoWidth = 0;
    // The logo column belongs to the screen alone; on paper the width passed on is 0, and
    // printPage hands a logo to the page frame instead.
    if (!paper) {
        logoWidth = width / 8;
        if (!m_logo.isNull())
            surface.PaintPicture(m_logo, logoWidth / 4, height / 10, logoWidth, height * 0.7);
        // The column is reserved even when no logo is loaded. With a width of 8000 twips the logo
        // is 1000 wide and starts at 250, and 1500 is passed on as the space it takes.
        logoWidth *= 1.5;
    }
    m_graph.module.DrawStudyHeader(surface, paper, width, height, top, logoWidth);
}

void ZRDGraph::queueDraw()
{
    // However many properties ask for a draw before the event loop runs, a single call is posted.
    if (m_drawQueued)
        return;
    m_drawQueued = true;
    // Posted before the repaint any drawing asks for, so the window shows
    // the new drawing in its next frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct call of Draw in the meantime has cleared the flag, and the posted call then
            // has nothing left to do.
            if (m_drawQueued)
                Draw();
        },
        Qt::QueuedConnection);
}

// Makes the whole picture anew: layout if it is out of date, plot, header, overlay. Without a
// company it hides the views and lets paintEvent show the small picture. A call during a drawing,
// or while the controller is busy, returns without effect.
void ZRDGraph::Draw()
{
    if (m_drawing || m_graph.busy())
        return;
    // This draw is the one queued by the properties set before it.
    m_drawQueued = false;
    if (!m_graph.heldCompany()) {
        // The empty look: the control's own small picture, nothing else.
        m_header->hide();
        m_plot->hide();
        m_scroll->hide();
        hideTip();
        update();
        return;
    }
    m_drawing = true;
    // Marked before anything is drawn, because syncOverlay at the end leaves the overlay empty
    // until drawn() holds.
    m_graph.markDrawn();
    // A graph placed while hidden has its resize event only when shown: it
    // is laid out for the size it has now, so that what it draws is what
    // shows.
    if (m_plot->isHidden() || size() != m_laidOutSize)
        layoutViews();
    // A hidden graph still draws: the drawing places the labels and trend
    // lines that a load takes as the study's clean state. It is laid out
    // and drawn again when shown.
    m_drawnHidden = !isVisible();
    m_changedHidden = false;
    // showEvent compares this size with the real one to decide whether a drawing made while hidden
    // can be shown as it is.
    m_hiddenDrawSize = m_laidOutSize;
    // The plot first: the header's type follows the plot's.
    m_plot->drawNow();
    if (!m_header->isHidden())
        m_header->drawNow();
    // Has to follow the drawing, which is what places the labels and sets the scale the overlay
    // items are given in.
    syncOverlay();
    m_drawing = false;
}

void ZRDGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Nothing is outstanding unless the last draw, or a change after it, happened while the graph
    // was hidden.
    if (!m_drawnHidden)
        return;
    m_drawnHidden = false;
    // The view switch lays the graph out and draws it before showing it:
    // what it drew then is what shows.
    if (!m_changedHidden && m_hiddenDrawSize == size() && !m_plot->isHidden())
        return;
    layoutViews();
    Draw();
}

void ZRDGraph::wheelEvent(QWheelEvent *event)
{
    // The wheel moves the scroll bar, wherever over the graph it turns.
    if (m_scroll->isVisible()) {
        // The event is handed on whole, so the scroll bar applies its own step sizes and limits.
        QCoreApplication::sendEvent(m_scroll, event);
        return;
    }
    QWidget::wheelEvent(event);
}

void ZRDGraph::Clear()
{
    for (Series s : {Series::Sales, Series::EPS}) {
        SeriesObjects &o = m_graph.screen.of(s);
        // The numbers are those of the assistant circles that go with the captions, the same as in
        // plotMouseMove: 3 and 2 for the estimates, 1 and 0 for the trend growth of sales and EPS.
        // The labels without a circle pass -1.
        for (ScreenLabel *l : {&o.estGrowth, &o.trendGrowth, &o.startValue, &o.endValue, &o.methodCaption})
            m_graph.module.setCaption(*l, QString(), l == &o.estGrowth      ? (s == Series::Sales ? 3 : 2)
                                                     : l == &o.trendGrowth ? (s == Series::Sales ? 1 : 0)
                                                                           : -1);
    }
    for (AssistantCircle &c : m_graph.module.circles)
        c.on = false;
    syncOverlay();
}

void ZRDGraph::CircleOn(int enumObject, qint32 enumColor, float sngWidth)
{
    // There are nine circles, 0 to 8; any other number is ignored.
    if (enumObject < 0 || enumObject > 8)
        return;
    AssistantCircle &c = m_graph.module.circles[enumObject];
    // This just records the circle. It becomes visible when the overlay is next rebuilt.
    c.on = true;
    c.color = enumColor;
    c.width = sngWidth;
}

void ZRDGraph::CircleOff(int enumObject)
{
    bool changed = false;
    for (int n = 0; n < 9; ++n) {
        AssistantCircle &c = m_graph.module.circles[n];
        // A negative number means all nine circles. A circle that is already off does not count as
        // a change.
        if ((enumObject < 0 || enumObject == n) && c.on) {
            c.on = false;
            changed = true;
        }
    }
    // The assistant turns every circle off before drawing those it wants:
    // only a circle that went off changes the overlay.
    if (changed)
        syncOverlay();
}

void ZRDGraph::ReDrawTrendLines()
{
    GraphModule &m = m_graph.module;
    // Fits and shows both trend lines again without drawing the paper, because the lines are
    // overlay objects.
    m.FitDefaultTrendLine(Series::Sales);
    m.FitDefaultTrendLine(Series::EPS);
    m.ShowTrendLine(Series::Sales);
    m.ShowTrendLine(Series::EPS);
    syncOverlay();
}

void ZRDGraph::setSngEPSProjGr(float g)
{
    // The controller moves the line and its marker in the model; the overlay is a copy and has to
    // be rebuilt to show them. setSngRevProjGr does the same for sales.
    m_graph.setSngEPSProjGr(g);
    syncOverlay();
}

void ZRDGraph::setSngRevProjGr(float g)
{
    m_graph.setSngRevProjGr(g);
    syncOverlay();
}

std::optional<bool> ZRDGraph::ChangeProjPercent(const QString &strNewValue, int intObject, bool blnReset)
{
    const auto result = m_graph.ChangeProjPercent(strNewValue, intObject, blnReset);
    // Done whatever the result, also when the text was refused; the overlay is then rebuilt from
    // an unchanged model.
    syncOverlay();
    return result;
}

// Gives a place beside a projection line in twips of this control. sngY goes in and out: for
// objects 2 and 3 it is replaced by the middle of the EPS or sales projection, for others the
// incoming value is taken as a plot height. sngX is fixed at twelve fifteenths of the plot's
// width, so 9000 twips give 7200.
void ZRDGraph::ProjLineLoc(int enumObject, float &sngX, float &sngY) const
{
    const double twipsPerPixel = m_plot->paperSurface().TwipsPerPixelX();
    double midY = sngY;
    if (enumObject == 2 || enumObject == 3) {
        const ScreenLine &line = m_graph.screen.of(enumObject == 3 ? Series::Sales : Series::EPS).projLine;
        midY = (line.Y1 + line.Y2) / 2.0;
    }
    const QPointF device = m_plot->paperSurface().toDevice(0, midY);
    // The plot's own offset is added because the device point counts from the plot's top, which
    // moves with the header and with scrolling.
    sngY = float((m_plot->y() + device.y()) * twipsPerPixel);
    sngX = float(m_plot->width() * twipsPerPixel * 12 / 15);
}

void ZRDGraph::ShowObjectHelp()
{
    // A reference to the module's current object: the codes changed below stay changed after the
    // help box has opened.
    GraphObject &object = m_graph.module.currentObject();
    // A legend caption whose line is hidden explains the graph as a whole.
    if (object.intObject == 31 && !m_graph.data.blnTrendRev)
        object.intObject = 0;
    if (object.intObject == 30 && !m_graph.data.blnTrendEPS)
        object.intObject = 0;
    // Without a string table the box opens with an empty explanation.
    const QString text = m_strings ? object.strToolTipText(m_strings.get()) : QString();
    ShowToolTipBox(text, object.objLocation.X, object.objLocation.Y, object.intObject);
}

// Sizes the box for its text, places it near the object and shows it. x and y are in the scale of
// the surface that was clicked, while the sizes are worked out in twips and turned into pixels at
// the end. An open bubble makes way for the box.
void ZRDGraph::ShowToolTipBox(const QString &text, double x, double y, int code)
{
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    // Kept for the "more help" link, whose signal is built from this code after the box has
    // closed.
    m_tipObject = code;
    m_tipText->setWordWrap(false);
    m_tipText->setText(text);
    const QFontMetrics textMetrics(m_tipText->font());
    const QFontMetrics linkMetrics(m_tipLink->font());
    // An empty text still gets the height of one line, so the box does not collapse above its
    // link.
    const QSize oneLine = text.isEmpty() ? QSize(0, textMetrics.height())
                                         : textMetrics.size(Qt::TextExpandTabs, text);
    const QSize link = linkMetrics.size(0, m_tipLink->text());
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double screenWidth = screen ? screen->size().width() * tx : 0;
    const double wrapAt = toolTipWrapWidth(width() * tx, screenWidth);
    const ToolTipBoxLayout box = sizeToolTipBox(
        QSizeF(oneLine.width() * tx, oneLine.height() * ty), QSizeF(link.width() * tx, link.height() * ty), wrapAt,
        [&](double w) {
            // Measures the text wrapped at width w. The height limit is made huge so that it
            // cannot cut the text, and a width of at least one pixel keeps the rectangle valid.
            const QRect r = textMetrics.boundingRect(QRect(0, 0, std::max(1, int(w / tx)), 1 << 20),
                                                     Qt::TextWordWrap, text);
            return r.height() * ty;
        });
    auto px = [&](const QRectF &r) {
        return QRect(int(std::lround(r.x() / tx)), int(std::lround(r.y() / ty)), int(std::lround(r.width() / tx)),
                     int(std::lround(r.height() / ty)));
    };
    m_tipText->setWordWrap(box.wrap);
    m_tipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipText->setGeometry(px(box.text));
    m_tipBack->setGeometry(px(box.background));
    m_tipShadow->setGeometry(px(box.shadow));
    m_tipLink->setGeometry(px(box.link));
    m_tipLink->show();
    // Stacking from the bottom up: shadow, background, text, link. The order is set on each call,
    // after the parts got their new places.
    m_tipShadow->lower();
    m_tipBack->stackUnder(m_tipText);
    m_tipLink->raise();

    // The surface the object lies on: the header after a click there, else
    // the plot, whose scale the drawing set.
    TwipsView *surface = m_headerClicked ? static_cast<TwipsView *>(m_header) : static_cast<TwipsView *>(m_plot);
    const ImageSurface &paper = surface->paperSurface();
    const QRectF scale(paper.ScaleLeft(), paper.ScaleTop(), paper.ScaleWidth(), paper.ScaleHeight());
    const QSizeF surfaceSize(surface->width() * tx, surface->height() * ty);
    const bool underHeader = !m_headerClicked && m_graph.data.blnShowHeader;
    const QPointF at = placeToolTipBox(scale, surfaceSize, x, y, box.box, underHeader, m_headerHeightTwips,
                                       m_showScroll && !m_scroll->isHidden(), m_scroll->value());
    const QRect inControl = px(QRectF(at, box.box));
    // The position counts from inside the border, so the contents offset, one pixel with a border
    // and 0 without, is added.
    m_tipBox->setGeometry(inControl.translated(contentsRect().topLeft()));
    m_tipBox->show();
    m_tipBox->raise();
    m_graph.module.blnToolTipShown = true;
    if (m_graph.module.bubble) {
        // The bubble is an overlay item, so the overlay is rebuilt, and only in this case, to take
        // it off the plot.
        m_graph.module.bubble.reset();
        syncOverlay();
    }
}

void ZRDGraph::hideTip()
{
    m_tipBox->hide();
    m_graph.module.blnToolTipShown = false;
}

double ZRDGraph::twipsPerPixelX() const
{
    // A twip is 1/1440 of an inch: 96 dots per inch give 15 twips per pixel, which is also the
    // value used when the resolution is not known.
    const int dpi = logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double ZRDGraph::twipsPerPixelY() const
{
    const int dpi = logicalDpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

QCursor ZRDGraph::pointerCursor(int picture) const
{
    // Without a string table the objects keep the standard pointer.
    if (!m_strings)
        return QCursor(Qt::ArrowCursor);
    switch (picture) {
    case 101:
        // The string table may hold no such cursor; the standard hand then takes its place.
        if (const auto cursor = m_strings->LoadPicture(101, Localizer::PictureKind::Cursor))
            return *cursor;
        return QCursor(Qt::PointingHandCursor);
    case 102: return QCursor(Qt::CrossCursor);       // strikes a year out or back
    case 103: return QCursor(Qt::PointingHandCursor); // opens the growth-rate dialog
    default: return QCursor(Qt::ArrowCursor);
    }
}

// Three of the numbered controls are real widgets. The labels, lines and circles exist as overlay
// items, so their numbers give null.
QWidget *ZRDGraph::control(int index) const
{
    switch (index) {
    case gcPicGraph: return m_plot;
    case gcPicHeader: return m_header;
    case gcPicToolTip: return m_tipBox;
    default: return nullptr;
    }
}

int ZRDGraph::controlAt(const QPoint &plotViewPos) const
{
    // An overlay object comes first, then the quarter box, which belongs to the drawing itself,
    // and last the plot as a whole.
    const int index = controlOfTag(overlayTagAt(plotViewPos));
    if (index >= 0)
        return index;
    if (m_graph.module.quarterBox.contains(plotPoint(plotViewPos)))
        return gcPicQuarterInfo;
    return gcPicGraph;
}

int ZRDGraph::pointerPictureAt(const QPoint &plotViewPos) const
{
    return graphPointerPicture(controlAt(plotViewPos));
}

bool ZRDGraph::helpBoxVisible() const
{
    return m_tipBox->isVisible();
}

bool ZRDGraph::PrintReport(QPrinter &printer)
{
    bool printed = false;
    {
        // The inner block ends the printer surface before the screen is drawn again. A surface
        // that never became active leaves printed false.
        PrinterSurface surface(printer);
        if (surface.isActive()) {
            printPage(surface);
            printed = surface.finish();
        }
    }
    // The drawing routines were pointed at the printer: the screen follows.
    Draw();
    return printed;
}

void ZRDGraph::printPage(TwipsSurface &surface)
{
    const qint32 fore = m_graph.data.lngForeColor;
    const bool logo = !m_graph.data.objLogo.isNull();
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    mdlPrint::GetPrintableArea(&surface, left, right, top, bottom);
    // 2120 is the height of the header band and is passed to drawHeader below as well; the two
    // must change together or the frame no longer fits the header.
    mdlPrint::PrintPageFrame(2120, fore, logo ? &m_graph.data.objLogo : nullptr, &surface);
    // The header sets its own scale across the printable width.
    surface.ScaleTwips();
    drawHeader(surface, true, surface.ScaleWidth(), 2120, top);
    // Each part of the page may leave its own scale behind, so the surface is set back to twips
    // before the next one.
    surface.ScaleTwips();
    auto text = [this](int id) { return m_strings ? m_strings->LoadString(id) : QString(); };
    mdlPrint::PrintFooter(text(141) + QLatin1Char(' ') + m_graph.data.strCompany,
                          text(138) + QStringLiteral(" Tessel"), fore, &surface);
    surface.ScaleTwips();
    drawPlot(surface, true);
}

bool ZRDGraph::setStrLogo(const QString &path)
{
    const QImage picture = LogoPicture::read(path);
    // A file that gives no picture leaves the present logo in place and is reported with false.
    if (picture.isNull())
        return false;
    m_logo = picture;
    if (!m_header->isHidden())
        m_header->redraw();
    return true;
}

bool ZRDGraph::setStrPrintLogo(const QString &path)
{
    const QImage picture = LogoPicture::read(path);
    if (picture.isNull())
        return false;
    // The print logo is kept in the graph's data, apart from m_logo, which the screen header uses;
    // setting one does not touch the other.
    m_graph.data.objLogo = picture;
    return true;
}

void ZRDGraph::setMarkWidth(float width)
{
    // A width past a 16-bit whole number is refused; nothing changes.
    if (!std::isfinite(width) || std::fabs(width) > 32767.0f)
        return;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    m_markWidth = vb::roundHalfEven(width);
    syncOverlay();
    emit propertyChanged(QStringLiteral("MarkWidth"));
}

void ZRDGraph::setShowMarkSection(bool v)
{
    m_graph.setShowMarkSection(v);
    // The section frame is an overlay box on the header, so switching it needs no new drawing.
    syncOverlay();
}

void ZRDGraph::setMarkColor(qint32 color)
{
    m_markColor = color;
    syncOverlay();
    emit propertyChanged(QStringLiteral("MarkColor"));
}

void ZRDGraph::setShowScroll(bool v)
{
    m_showScroll = v;
    layoutViews();
    emit propertyChanged(QStringLiteral("ShowScroll"));
}

void ZRDGraph::setBorderStyle(qint32 style)
{
    // 0 none, 1 a single fixed line; any other value is refused.
    if (style != 0 && style != 1)
        return;
    m_borderStyle = style;
    // The margin keeps the child views off the outermost pixel, where paintEvent draws the border;
    // without it they would cover the line.
    const int margin = style == 1 ? 1 : 0;
    setContentsMargins(margin, margin, margin, margin);
    layoutViews();
    update();
    emit propertyChanged(QStringLiteral("BorderStyle"));
}

// ---------------------------------------------------------------------------
// Stored properties

void ZRDGraph::ReadProperties(const QVariantMap &bag)
{
    // A name missing from the map falls back to the default beside it, so the constructor can pass
    // an empty map.
    auto b = [&](const char *name, bool def) { return bag.value(QString::fromLatin1(name), def).toBool(); };
    auto i = [&](const char *name, qint32 def) { return bag.value(QString::fromLatin1(name), def).toInt(); };
    setShowMarkSection(b("ShowMarkSection", false));
    setMarkWidth(float(i("MarkWidth", 2)));
    setMarkColor(i("MarkColor", 255));
    setShowCircles(b("ShowCircles", true));
    setPlatform(i("Platform", 0));
    setPlotQuarter(b("PlotQuarter", true));
    // The mode goes before ShowZone, PlotPreTax and ZoneType, whose setters force their values in
    // mode 0 and so have to know the stored mode.
    setUserMode(i("UserMode", 1));
    setShowHeader(b("ShowHeader", false));
    setShowZone(b("ShowZone", true));
    setShowTrendEPS(b("ShowTrendEPS", true));
    setShowProjEPS(b("ShowProjEPS", true));
    setShowTrendRev(b("ShowTrendRev", true));
    setShowProjRev(b("ShowProjRev", true));
    setShowScroll(b("ShowScroll", true));
    setForeColor(i("ForeColor", 0x808080));
    setDataColor(i("DataColor", 0xFF0000));
    setComputerProjection(b("ComputerProjection", true));
    setOptimizeScale(b("OptimizeScale", true));
    setPlotPreTax(b("PlotPreTax", true));
    setPlotRevenue(b("PlotRevenue", true));
    setPlotEPS(b("PlotEPS", true));
    setPlotPrice(b("PlotPrice", true));
    setRecentQFigures(b("RecentQFigures", true));
    setZoneType(i("ZoneType", 0));
    m_graph.data.blnIncExclYears = true;
    // The setter takes a number in which anything but 0 is true, so the bool is turned into -1 or
    // 0.
    setREVProjYData(b("REVProjYData", true) ? -1 : 0);
    setEPSProjYData(b("EPSProjYData", true) ? -1 : 0);
    setBorderStyle(i("BorderStyle", 0));
}

QVariantMap ZRDGraph::WriteProperties() const
{
    const GraphData &d = m_graph.data;
    // The names must match those in ReadProperties letter for letter; a value stored under another
    // name would be read back as the default.
    return {
        {QStringLiteral("ShowMarkSection"), ShowMarkSection()}, {QStringLiteral("MarkWidth"), int(m_markWidth)},
        {QStringLiteral("MarkColor"), m_markColor},             {QStringLiteral("ShowCircles"), d.blnShowCircles},
        {QStringLiteral("Platform"), d.enumPlatform},           {QStringLiteral("PlotQuarter"), d.blnPlotQuarter},
        {QStringLiteral("UserMode"), d.enumUserMode},           {QStringLiteral("ShowHeader"), d.blnShowHeader},
        {QStringLiteral("ShowZone"), d.blnShowZone},            {QStringLiteral("ShowTrendEPS"), d.blnTrendEPS},
        {QStringLiteral("ShowProjEPS"), d.blnProjEPS},          {QStringLiteral("ShowTrendRev"), d.blnTrendRev},
        {QStringLiteral("ShowProjRev"), d.blnProjRev},          {QStringLiteral("ShowScroll"), m_showScroll},
        {QStringLiteral("ForeColor"), d.lngForeColor},          {QStringLiteral("DataColor"), d.lngDataColor},
        {QStringLiteral("ComputerProjection"), d.blnCompProj},  {QStringLiteral("OptimizeScale"), d.blnOptimizeScale},
        {QStringLiteral("PlotPrice"), d.blnPlotPrice},          {QStringLiteral("PlotPreTax"), d.blnPlotPreTax},
        {QStringLiteral("PlotRevenue"), d.blnPlotRevenue},      {QStringLiteral("PlotEPS"), d.blnPlotEPS},
        {QStringLiteral("RecentQFigures"), d.blnShowRecentQFig}, {QStringLiteral("ZoneType"), d.enumZoneOption},
        {QStringLiteral("REVProjYData"), d.blnREVProjYData},    {QStringLiteral("EPSProjYData"), d.blnEPSProjYData},
        {QStringLiteral("BorderStyle"), m_borderStyle},
    };
}

// ---------------------------------------------------------------------------
// Layout and overlay

void ZRDGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void ZRDGraph::layoutViews()
{
    // A layout asked for in the middle of a drawing would change the size of the surface being
    // drawn on.
    if (m_graph.busy())
        return;
    if (!m_graph.heldCompany()) {
        // Draw returns from its branch without a company before it reaches its own call of
        // layoutViews, so the two do not call each other in a circle.
        Draw(); // the empty look
        return;
    }
    hideTip();
    // Draw compares this with the present size to find out whether the layout is out of date.
    m_laidOutSize = size();
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    const QRect inner = contentsRect();
    double headerHeight = 0;
    {
        // The header's type grows with the share of the screen it takes.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double area = screen ? double(screen->size().width()) * screen->size().height() : 0;
        headerHeight = graphHeaderHeight(inner.width(), inner.height(), area, this, ty);
    }
    GraphLayoutInput in;
    in.width = inner.width() * tx;
    in.height = inner.height() * ty;
    in.headerHeight = headerHeight;
    in.showHeader = m_graph.data.blnShowHeader;
    in.showScroll = m_showScroll;
    // The tag carries the scroll position over from the last layout; the result gives the scroll
    // value that goes with the new range.
    in.scrollTag = m_scrollTag;
    const GraphLayout layout = layoutGraph(in);
    m_headerHeightTwips = m_graph.data.blnShowHeader ? int(std::lround(headerHeight)) : 0;
    auto px = [&](const QRectF &r) {
        // Positions are rounded to whole pixels from the inner corner, and a height is kept at one
        // pixel or more so that no view ends up empty.
        return QRect(inner.left() + int(std::lround(r.x() / tx)), inner.top() + int(std::lround(r.y() / ty)),
                     int(std::lround(r.width() / tx)), std::max(1, int(std::lround(r.height() / ty))));
    };
    // The plot is drawn at its new size before the header, whose type
    // follows the plot's.
    m_plot->show();
    m_plot->setGeometry(px(layout.plot));
    m_plot->raise();
    m_header->setVisible(m_graph.data.blnShowHeader);
    m_header->setGeometry(px(layout.header));
    {
        // Signals are held back here because each change of range or value would run scrollTo with
        // half-set numbers and overwrite m_scrollTag.
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setRange(0, layout.scrollMax);
        m_scroll->setSingleStep(std::max(1, layout.smallChange));
        m_scroll->setPageStep(std::max(1, layout.largeChange));
        m_scroll->setValue(0);
    }
    m_scroll->setVisible(layout.scrollShown);
    if (layout.scrollShown) {
        m_scroll->setGeometry(px(layout.scroll));
        // The plot lies over the bar's left edge, as the layout has it;
        // the bar stays reachable right of it.
        m_scroll->stackUnder(m_plot);
        m_scroll->setValue(layout.scrollValue);
        // Called directly as well, because setValue sends no signal when the value stays the same,
        // for instance at 0, and the views would then not be moved.
        scrollTo(m_scroll->value());
    }
    m_graph.module.blnResizePending = true;
}

void ZRDGraph::scrollTo(int value)
{
    const double ty = twipsPerPixelY();
    // Asked of the setting, not of the widget, which reads hidden until
    // the control itself is shown.
    const int headerHeight = m_graph.data.blnShowHeader ? m_headerHeightTwips : 0;
    const ScrolledTops tops = scrolledTops(value, headerHeight);
    const QRect inner = contentsRect();
    // Scrolling just moves the two views up or down inside the control; neither paper is drawn
    // again.
    m_header->move(inner.left(), inner.top() + int(std::lround(tops.header / ty)));
    m_plot->move(inner.left(), inner.top() + int(std::lround(tops.plot / ty)));
    // Saved for the next layout, which may come out with a different scroll range.
    m_scrollTag = scrollTagFor(value, m_scroll->maximum());
}

void ZRDGraph::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    if (!m_graph.heldCompany()) {
        // 382.5 twips square, at the control's top-left corner.
        const int w = std::max(8, int(std::lround(382.5 / twipsPerPixelX())));
        const int h = std::max(8, int(std::lround(382.5 / twipsPerPixelY())));
        paintEmptyPicture(p, QRect(contentsRect().topLeft(), QSize(w, h)));
    }
    if (m_borderStyle == 1) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Rebuilds the overlay items of both views from the model. Whoever changes a label, line, circle
// or the bubble without drawing the paper has to call this afterwards, as the items are copies.
void ZRDGraph::syncOverlay()
{
    TwipsOverlay &overlay = m_plot->overlay();
    overlay.clear();
    // Before the first drawing the objects have no places yet, so the plot's overlay is left
    // empty.
    if (!m_graph.heldCompany() || !m_graph.drawn()) {
        m_plot->overlayChanged();
        return;
    }
    // An invalid colour stands for no highlight behind the two estimates.
    fillPlotOverlay(overlay, m_graph, m_graph.showHighlight() ? QColor(0xFF, 0xFF, 0x80) : QColor());
    m_plot->overlayChanged();
    TwipsOverlay &head = m_header->overlay();
    head.clear();
    fillHeaderOverlay(head, m_graph, m_markColor, m_markWidth);
    m_header->overlayChanged();
}

void ZRDGraph::fillPlotOverlay(TwipsOverlay &overlay, const GraphController &graph, const QColor &highlight)
{
    const GraphScreen &s = graph.screen;
    const GraphModule &m = graph.module;
    auto text = [&](const ScreenLabel &l, int tag, qint32 color, const FontSpec &font, QColor fill = QColor()) {
        // A label without text adds no item, so there is nothing for the pointer to hit either.
        if (!l.visible || l.caption.isEmpty())
            return;
        OverlayItem item;
        item.kind = OverlayItem::Kind::Text;
        item.p1 = QPointF(l.left, l.top);
        item.text = l.caption;
        item.font = font;
        item.color = vb::colorFromLong(color);
        item.fillColor = fill;
        item.tag = tag;
        overlay.add(item);
    };
    auto line = [&](const ScreenLine &l, int tag) {
        if (!l.visible)
            return;
        OverlayItem item;
        item.kind = OverlayItem::Kind::Line;
        item.p1 = QPointF(l.X1, l.Y1);
        item.p2 = QPointF(l.X2, l.Y2);
        item.color = Qt::red;
        item.tag = tag;
        overlay.add(item);
    };
    auto marker = [&](const ScreenLabel &l, int tag) {
        if (!l.visible)
            return;
        OverlayItem item;
        item.kind = OverlayItem::Kind::Marker;
        // An item's point is the marker's centre: half the width to the right of left and, as y
        // runs upward, half the height below top.
        item.p1 = QPointF(l.left + l.width / 2, l.top - l.height / 2);
        item.color = QColor(0x60, 0x60, 0x60);
        item.markerSize = 9;
        item.tag = tag;
        overlay.add(item);
    };
    for (int k = 0; k < 10; ++k) {
        FontSpec f = m.yearFont;
        // Works on a copy of the year font, so striking one year does not carry over to the next.
        f.strikethru = s.yearStruck[k];
        text(s.yearLabels[k], YearTag + k, m.yearLabelColor(k), f);
    }
    for (Series series : {Series::Sales, Series::EPS}) {
        const SeriesObjects &o = s.of(series);
        const int base = SeriesTag + (series == Series::Sales ? 0 : 100);
        const qint32 color = series == Series::Sales ? 0xFF0000 : 0x800080;
        line(o.trendLine, base + TrendLine);
        line(o.projLine, base + ProjLine);
        marker(o.trendMarker[0], base + TrendStart);
        marker(o.trendMarker[1], base + TrendEnd);
        marker(o.projMarker[0], base + ProjStart);
        marker(o.projMarker[1], base + ProjEnd);
        text(o.trendGrowth, base + TrendGrowth, color, m.labelFont);
        text(o.estGrowth, base + Estimate, color, m.labelFont, highlight);
        text(o.methodCaption, base + Method, graph.data.lngForeColor, m.labelFont);
        text(o.startValue, base + StartValue, color, m.labelFont, Qt::white);
        text(o.endValue, base + EndValue, color, m.labelFont, Qt::white);
    }
    // Circles 5 and 6 are missing because they lie on the header; fillHeaderOverlay adds them.
    for (int n : {0, 1, 2, 3, 4, 7, 8}) {
        const CircleShape shape = placeCircleShape(n, m.circles[n], graph.data);
        if (!shape.visible)
            continue;
        OverlayItem item;
        item.kind = OverlayItem::Kind::Ellipse;
        item.p1 = QPointF(shape.left, shape.top);
        // The lower right corner lies at top minus height because plot units run upward; the
        // header, which runs downward, adds the height instead.
        item.p2 = QPointF(shape.left + shape.width, shape.top - shape.height);
        item.color = vb::colorFromLong(m.circles[n].color);
        // The width is cut to a whole number, and a circle with a width below 1 still gets a
        // visible line.
        item.penWidth = std::max(1, int(m.circles[n].width));
        item.tag = CircleTag + n;
        overlay.add(item);
    }
    if (m.bubble) {
        OverlayItem item;
        item.kind = OverlayItem::Kind::Text;
        item.p1 = QPointF(m.bubble->left, m.bubble->top);
        item.align = Qt::AlignLeft | Qt::AlignTop;
        // The bubble's lines are parted by carriage returns, which become the line feeds the text
        // item uses.
        item.text = QString(m.bubble->text).replace(QChar(13), QLatin1Char('\n'));
        item.font = m.labelFont;
        item.color = vb::colorFromLong(m.bubble->color);
        item.fillColor = QColor(0xFF, 0xFF, 0xE1);
        item.tag = BubbleTag;
        overlay.add(item);
    }
}

void ZRDGraph::fillHeaderOverlay(TwipsOverlay &head, const GraphController &graph, qint32 markColor,
                                 double markWidth)
{
    const GraphModule &m = graph.module;
    for (int n : {5, 6}) {
        const CircleShape shape = placeCircleShape(n, m.circles[n], graph.data);
        if (!shape.visible)
            continue;
        OverlayItem item;
        item.kind = OverlayItem::Kind::Ellipse;
        item.p1 = QPointF(shape.left, shape.top);
        item.p2 = QPointF(shape.left + shape.width, shape.top + shape.height);
        item.color = vb::colorFromLong(m.circles[n].color);
        item.penWidth = std::max(1, int(m.circles[n].width));
        item.tag = CircleTag + n;
        head.add(item);
    }
    const QRectF frame = m.markSection;
    // The frame needs both the switch and a section the header drawing has set; an empty one adds
    // no box.
    if (graph.showMarkSection() && !frame.isEmpty()) {
        OverlayItem item;
        item.kind = OverlayItem::Kind::Box;
        item.p1 = frame.topLeft();
        item.p2 = frame.bottomRight();
        item.color = vb::colorFromLong(markColor);
        item.penWidth = std::max(1, int(markWidth));
        item.tag = gcShpMarkSection;
        head.add(item);
    }
}

// ---------------------------------------------------------------------------
// Mouse and keys

int ZRDGraph::overlayTagAt(const QPoint &pos) const
{
    const int id = m_plot->overlayItemAt(QPointF(pos), 2);
    const OverlayItem *item = id >= 0 ? m_plot->overlay().item(id) : nullptr;
    // Gives -1 when nothing is hit. That lies below the tag ranges, so the range tests of the
    // callers fail without a separate check.
    return item ? item->tag : -1;
}

bool ZRDGraph::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tipLink && event->type() == QEvent::MouseButtonRelease) {
        hideTip();
        // The help topic is 10000 plus the object code, so the EPS estimate, code 14, asks for
        // 10014.
        emit MoreHelp(10000 + m_tipObject);
        return true;
    }
    if (watched == m_tipText && event->type() == QEvent::MouseButtonRelease) {
        hideTip();
        return true;
    }
    if ((watched == m_tipBox || watched == m_tipText) && event->type() == QEvent::MouseMove) {
        // Over the box the host hears the mouse in the box's own twips.
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The event's position counts from the widget that was hit, so a point over the text label
        // is first moved into the box's coordinates.
        const QPointF inBox = static_cast<QWidget *>(watched)->mapTo(m_tipBox, mouse->position());
        const int button = mouse->buttons() & Qt::LeftButton ? 1 : (mouse->buttons() & Qt::RightButton ? 2 : 0);
        const int shift = mouse->modifiers() & Qt::ShiftModifier ? 1 : 0;
        emit MouseMove(button, shift, float(inBox.x() * twipsPerPixelX()), float(inBox.y() * twipsPerPixelY()));
        return false;
    }
    if (watched == m_scroll && event->type() == QEvent::FocusIn) {
        if (m_tipBox->isVisible())
            m_tipBox->raise();
        else if (m_headerClicked)
            m_header->raise();
        else
            m_plot->raise();
        return false;
    }
    if ((watched == m_plot || watched == m_header) && event->type() == QEvent::Wheel && m_scroll->isVisible()) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        // Taken as handled, so the event does not travel up to this widget and scroll a second
        // time.
        return true;
    }
    if (watched == m_plot) {
        switch (event->type()) {
        // Presses, moves and releases end here; the plot view does not get them itself.
        case QEvent::MouseButtonPress: plotMousePress(static_cast<QMouseEvent *>(event)); return true;
        case QEvent::MouseMove: plotMouseMove(static_cast<QMouseEvent *>(event)); return true;
        case QEvent::MouseButtonRelease: plotMouseRelease(static_cast<QMouseEvent *>(event)); return true;
        default: break;
        }
    } else if (watched == m_header && event->type() == QEvent::MouseMove) {
        const QPointF twips = m_header->toTwips(static_cast<QMouseEvent *>(event)->position());
        m_graph.module.HeaderHoverTest(float(twips.x()), float(twips.y()));
    } else if (watched == m_header && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_headerClicked = true;
        hideTip();
        if (mouse->button() == Qt::RightButton) {
            const QPointF twips = m_header->toTwips(mouse->position());
            // Tested again at the point of the click, because the menu is built for the current
            // object and that should be the one under the pointer.
            m_graph.module.HeaderHoverTest(float(twips.x()), float(twips.y()));
            showPopup(mouse->globalPosition().toPoint());
            return true;
        }
        m_graph.popupShown = false;
    }
    return QWidget::eventFilter(watched, event);
}

// Sorts a press on the plot by button and by what lies under the pointer. The right button picks
// the object and opens the menu. The left button strikes a year, opens the growth dialog on an
// estimate or starts a drag on a marker or value label; elsewhere it just closes what is open.
void ZRDGraph::plotMousePress(QMouseEvent *event)
{
    hideTip();
    m_headerClicked = false;
    GraphModule &m = m_graph.module;
    const int tag = overlayTagAt(event->pos());
    const QPointF p = plotPoint(event->pos());
    auto seriesPart = [&](Series &series, int &part) {
        if (tag < SeriesTag || tag >= BubbleTag)
            return false;
        series = (tag - SeriesTag) >= 100 ? Series::EPS : Series::Sales;
        part = (tag - SeriesTag) % 100;
        return true;
    };
    Series series = Series::Sales;
    int part = -1;
    const bool onSeries = seriesPart(series, part);

    // When none of the tests below matches, the object found by the last hover stays current and
    // the menu refers to it.
    if (event->button() == Qt::RightButton) {
        if (tag >= YearTag && tag < YearTag + 10)
            m.currentObject().SetObjectFromControl(QStringLiteral("lblYear"));
        else if (onSeries && objectCode(series, part))
            m.currentObject().intObject = objectCode(series, part);
        else if (m.quarterBox.contains(p))
            m.currentObject().intObject = 28;
        showPopup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (tag >= YearTag && tag < YearTag + 10) {
        // The first click after a dismissed menu only closes that menu.
        if (m_graph.popupShown) {
            m_graph.popupShown = false;
            return;
        }
        // The strike is tried only when excluding years is allowed. After a change both series are
        // fitted again before the draw, so that the new lines are what gets drawn.
        if (m_graph.data.blnIncExclYears && m.ToggleYearStrike(tag - YearTag)) {
            m.FitDefaultTrendLine(Series::Sales);
            m.FitDefaultTrendLine(Series::EPS);
            Draw();
        }
        return;
    }
    m_graph.popupShown = false;
    if (!onSeries)
        return;
    // The estimate is the one series label that opens the dialog instead of being dragged.
    if (part == Estimate) {
        if (m_graph.EditProjectedGrowth(objectCode(series, part)))
            syncOverlay();
        return;
    }
    DragSource source;
    source.series = series;
    switch (part) {
    case TrendStart: source = {DragSource::TrendMarker, series, 0}; break;
    case TrendEnd: source = {DragSource::TrendMarker, series, 1}; break;
    case ProjStart: source = {DragSource::ProjectionMarker, series, 0}; break;
    case ProjEnd: source = {DragSource::ProjectionMarker, series, 1}; break;
    case StartValue: source = {DragSource::StartValueLabel, series, 0}; break;
    case EndValue: source = {DragSource::EndValueLabel, series, 0}; break;
    // Growth and method captions and the lines themselves cannot be dragged.
    default: return;
    }
    m.BeginDrag(source);
    // A value in m_drag is what tells the move and release handlers that a drag is under way.
    m_drag = source;
    m_dragLeft = false;
    float x = float(p.x()), y = float(p.y());
    GraphModule::ClampToPlotArea(x, y);
    // The last argument is the stage of the drag: 0 at its start, 1 when the pointer leaves the
    // plot, 2 while it moves inside.
    m.DragObjectOver(source, x, y, 0);
    syncOverlay();
}

void ZRDGraph::plotMouseMove(QMouseEvent *event)
{
    GraphModule &m = m_graph.module;
    const QPointF p = plotPoint(event->pos());
    if (m_drag) {
        // With the button held down the plot goes on getting moves from outside its own area, so
        // the edge has to be tested here.
        const bool inside = m_plot->rect().contains(event->pos());
        float x = float(p.x()), y = float(p.y());
        GraphModule::ClampToPlotArea(x, y);
        // Leaving is reported once; m_dragLeft holds back further reports until the pointer has
        // been inside again.
        if (!inside && !m_dragLeft) {
            m_dragLeft = true;
            m.DragObjectOver(*m_drag, x, y, 1);
        } else if (inside) {
            m_dragLeft = false;
            m.DragObjectOver(*m_drag, x, y, 2);
        }
        syncOverlay(); // the paper is not drawn again
        return;
    }
    const int button = event->buttons() & Qt::LeftButton ? 1 : (event->buttons() & Qt::RightButton ? 2 : 0);
    const int shift = event->modifiers() & Qt::ShiftModifier ? 1 : 0;
    // Over the plot the host gets the position in plot units, not in twips as over the help box.
    // During a drag no such signal is sent.
    emit MouseMove(button, shift, float(p.x()), float(p.y()));
    // Noted before the hover test, which may remove the bubble; a bubble that has just gone also
    // needs the overlay rebuilt.
    const bool hadBubble = m.bubble.has_value();
    // Runs first, so that an overlay object under the pointer can replace the object it found.
    m.GraphHoverTest(float(p.x()), float(p.y()));
    const int tag = overlayTagAt(event->pos());
    if (tag >= YearTag && tag < YearTag + 10)
        m.currentObject().intObject = 22;
    else if (tag >= SeriesTag && tag < BubbleTag) {
        const Series series = (tag - SeriesTag) >= 100 ? Series::EPS : Series::Sales;
        if (const int code = objectCode(series, (tag - SeriesTag) % 100))
            m.currentObject().intObject = code;
        // Over a growth caption its assistant circle is the one asked about.
        switch (controlOfTag(tag)) {
        case gcLblEPS: m.SelectCircleObject(0); break;
        case gcLblRev: m.SelectCircleObject(1); break;
        case gcLblEstEPS: m.SelectCircleObject(2); break;
        case gcLblEstRev: m.SelectCircleObject(3); break;
        default: break;
        }
    } else if (m.currentObject().intObject == 0 && m.quarterBox.contains(p))
        m.currentObject().intObject = 28;
    const int picture = graphPointerPicture(controlOfTag(tag));
    // The pointer is touched only when its shape changes, not on each move.
    if (picture != m_shownPointer) {
        m_shownPointer = picture;
        if (picture)
            m_plot->setCursor(pointerCursor(picture));
        else
            m_plot->unsetCursor();
    }
    if (hadBubble || m.bubble)
        syncOverlay();
}

void ZRDGraph::plotMouseRelease(QMouseEvent *event)
{
    if (!m_drag)
        return;
    GraphModule &m = m_graph.module;
    // Copied because m_drag is emptied before the drop, so the drag is already over while the drop
    // is carried out.
    const DragSource source = *m_drag;
    m_drag.reset();
    if (m_plot->rect().contains(event->pos())) {
        const QPointF p = plotPoint(event->pos());
        m.DropDraggedObject(source, float(p.x()), float(p.y()));
    } else {
        // Released off the graph: nothing of the drag is kept, so the
        // screen and the graph's state agree.
        m.CancelDrag();
    }
    syncOverlay();
}

void ZRDGraph::showPopup(const QPoint &globalPos)
{
    GraphModule &m = m_graph.module;
    const int code = m.currentObject().intObject;
    // The assistant item is offered when the object's circle is on.
    int circle = -1;
    // Pairs an object code with its circle: 12 and 3 are the growth captions of EPS and sales, 14
    // and 5 their estimates. Other codes fall back to the active circle, which may be -1 for none.
    switch (code) {
    case 12: circle = 0; break;
    case 3: circle = 1; break;
    case 14: circle = 2; break;
    case 5: circle = 3; break;
    case 23: circle = 4; break;
    case 30: circle = 7; break;
    case 31: circle = 8; break;
    default: circle = m.activeCircle; break;
    }
    // The test for 0 has to stand first, as -1 must not be used as an index.
    const bool assistantOn = circle >= 0 && m.circles[circle].on;
    const GraphMenu model = m_graph.BuildGraphMenu(assistantOn);
    QMenu menu(this);
    auto addItem = [](QMenu *to, const GraphMenuItem &item) {
        if (item.isSeparator()) {
            to->addSeparator();
            return;
        }
        QAction *action = to->addAction(item.caption);
        action->setData(item.code);
        // An item is made checkable only when it is checked, so the others show no empty box.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
    };
    for (const GraphMenuEntry &e : model) {
        if (!e.isSubmenu()) {
            addItem(&menu, e.item);
            continue;
        }
        QMenu *sub = menu.addMenu(e.submenu);
        for (const GraphMenuItem &i : e.items)
            addItem(sub, i);
    }
    // Set before the menu opens, because exec does not return until it has closed.
    m_graph.popupShown = true;
    // A dismissed menu gives null and nothing is carried out; popupShown stays set, so the next
    // left click on a year just clears it.
    if (QAction *chosen = menu.exec(globalPos)) {
        m_graph.DispatchMenuPick(chosen->data().toInt());
        syncOverlay();
    }
}

void ZRDGraph::keyReleaseEvent(QKeyEvent *event)
{
    // Every key hides the help box; F1 asks for the graph's help topic.
    hideTip();
    if (event->key() == Qt::Key_F1) {
        // A fixed topic, unlike the link in the box, whose topic depends on the object.
        emit MoreHelp(10999);
        return;
    }
    QWidget::keyReleaseEvent(event);
}
