#pragma once

// The pictures of the manual: the real review and guide forms, each given a
// made-up company and drawn off the screen as the main window shows it. The
// figures are fixed (no date of the day enters them), so that every build
// draws the same pictures and the manual's text can speak of what they show.

#include "ZRDCompany.h"

#include <QImage>
#include <QMap>
#include <QString>

namespace ManualForms {

// The company the manual follows: a steady grower whose latest quarter
// slowed down and whose price slid through 2025, so that the review's and
// the guide's alerts have something to circle.
ZRDCompanyPtr sampleCompany();
// A second company for the review summary, dearly priced for its growth.
ZRDCompanyPtr secondCompany();

// Every picture by its name in the manual's text ("form:dolma" names
// "dolma"): dolmde, dolma, dolmb, dolmgraph, dolmreport, dolmreport2, fynde,
// fyndeprices, fynreport, fynreport3, fyngraph. displayLogo: the picture the
// forms' headers show on the screen, as a fresh installation has it. Needs
// a GUI application.
QMap<QString, QImage> drawForms(const QString &displayLogo);

} // namespace ManualForms
