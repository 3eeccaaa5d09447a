#include "ReportWidget.h"

ReportWidget::ReportWidget(QWidget *parent, ReportProperties initial)
    : QWidget(parent)
    , m_props(std::move(initial))
{
}

void ReportWidget::setBlnResetScrollBar(bool value)
{
    m_props.resetScrollBar = value;
    emit propertyChanged(QStringLiteral("blnResetScrollBar"));
}

void ReportWidget::setAutoRedraw(bool value)
{
    m_props.autoRedraw = value;
    emit propertyChanged(QStringLiteral("AutoRedraw"));
}

void ReportWidget::setPrintLogoImage(const QString &path)
{
    m_props.printLogo = path;
    emit propertyChanged(QStringLiteral("PrintLogoImage"));
}

void ReportWidget::setCurrentSection(int section)
{
    m_props.currentSection = section;
    emit propertyChanged(QStringLiteral("CurrentSection"));
}

void ReportWidget::setMaxEnabledSection(int section)
{
    m_props.maxEnabledSection = section;
    emit propertyChanged(QStringLiteral("MaxEnabledSection"));
}

#define REPORT_WIDGET_SETTER(Name, Type, member)                                                                       \
    void ReportWidget::set##Name(Type value)                                                                           \
    {                                                                                                                  \
        m_props.member = value;                                                                                        \
        emit propertyChanged(QStringLiteral(#Name));                                                                   \
    }
REPORT_WIDGET_SETTER(CircleColor, qint32, circleColor)
REPORT_WIDGET_SETTER(EditBoxColor, qint32, editBoxColor)
REPORT_WIDGET_SETTER(DataColor, qint32, dataColor)
REPORT_WIDGET_SETTER(ForeColor, qint32, foreColor)
REPORT_WIDGET_SETTER(TitleColor, qint32, titleColor)
REPORT_WIDGET_SETTER(SmallFont, const FontSpec &, smallFont)
REPORT_WIDGET_SETTER(LargeFont, const FontSpec &, largeFont)
REPORT_WIDGET_SETTER(TitleFont, const FontSpec &, titleFont)
#undef REPORT_WIDGET_SETTER
