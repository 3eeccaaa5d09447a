#pragma once

// The widget every report control is: the properties each one keeps (the
// stored set of ReportProperties) with their getters and the setters that
// only keep a value, the signals each one raises, and the surface owner the
// control's ReportSurfaceView calls. A control adds the properties whose
// setters draw or differ, its drawing and its input.

#include "ReportProperties.h"
#include "ReportSurfaceView.h"

#include <QWidget>

class ReportWidget : public QWidget, protected ReportSurfaceOwner
{
    Q_OBJECT

public:
    bool blnResetScrollBar() const { return m_props.resetScrollBar; }
    void setBlnResetScrollBar(bool value);
    bool AutoRedraw() const { return m_props.autoRedraw; }
    void setAutoRedraw(bool value);
    QString PrintLogoImage() const { return m_props.printLogo; }
    void setPrintLogoImage(const QString &path);
    QString DisplayLogoImage() const { return m_props.displayLogo; }
    QString PreparedBy() const { return m_props.preparedBy; }
    bool ShowHeader() const { return m_props.showHeader; }
    bool ShowSectionOutline() const { return m_props.showSectionOutline; }
    int CurrentSection() const { return m_props.currentSection; }
    void setCurrentSection(int section);
    int MaxEnabledSection() const { return m_props.maxEnabledSection; }
    void setMaxEnabledSection(int section);
    int UserMode() const { return m_props.userMode; }

    qint32 CircleColor() const { return m_props.circleColor; }
    void setCircleColor(qint32 colour);
    qint32 EditBoxColor() const { return m_props.editBoxColor; }
    void setEditBoxColor(qint32 colour);
    qint32 DataColor() const { return m_props.dataColor; }
    void setDataColor(qint32 colour);
    qint32 ForeColor() const { return m_props.foreColor; }
    void setForeColor(qint32 colour);
    qint32 TitleColor() const { return m_props.titleColor; }
    void setTitleColor(qint32 colour);
    // Fonts are kept as copies: the host's font is never changed.
    FontSpec SmallFont() const { return m_props.smallFont; }
    void setSmallFont(const FontSpec &font);
    FontSpec LargeFont() const { return m_props.largeFont; }
    void setLargeFont(const FontSpec &font);
    FontSpec TitleFont() const { return m_props.titleFont; }
    void setTitleFont(const FontSpec &font);

signals:
    void MoreHelp(int objectID);
    void MouseMove(int button, int shift, float x, float y);
    void propertyChanged(const QString &name);

protected:
    // initial: the properties of a control made in code.
    explicit ReportWidget(QWidget *parent, ReportProperties initial = {});

    ReportProperties m_props;
};
