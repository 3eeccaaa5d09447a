// Every page of the data-entry control, shown on a company with long texts
// and the widest unit caption: no caption is cut off, a long name shows its
// first letters, and no currency symbol overlaps a neighbouring field. With
// TESSEL_SCREENSHOT_DIR set, each page is also saved there as a picture.

#include "CaptionChecks.h"
#include "TestApplication.h"
#include "ZRDClock.h"
#include "ZRDDataEntry.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

ZRDCompanyPtr longCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Worldwide Consolidated Precision Instruments Holdings");
    c->strSymbol = QStringLiteral("WCPI");
    c->strIndustry = QStringLiteral("Industrial Machinery and Components");
    c->strExchange = QStringLiteral("NASDAQ Global Select");
    c->sngCurPrice = 42.375f;
    c->sngCSO = 120.0f;
    c->sngPrefStock = 2.0f;
    c->intLastFY = 2023;
    c->datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c->datLatestQData = QDateTime(QDate(2025, 6, 30), QTime(0, 0));
    c->vntOption->intUnit = 3; // "(Thousands)", the widest unit word
    c->vntOption->blnTaxRate = false; // pre-tax income: one more money column
    for (int i = 0; i < ZRDCompany::YearCount; ++i) {
        c->vntYSales[i] = 2400.0 - 90 * i;
        c->vntYEPS[i] = 2.8 - 0.07 * i;
    }
    return c;
}

} // namespace

TEST(DataEntryLook, EveryPageShowsItsCaptionsWhole)
{
    dataEntryTestApp();
    ZRDFixedClock clock(QDate(2024, 8, 1));
    ZRDDataEntry control;
    control.setObjCompany(longCompany());
    control.setBlnDirty(false);
    control.show();
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");

    for (int tab = ZRDDataEntry::toCompany; tab <= ZRDDataEntry::toOptions; ++tab) {
        control.setCurrentTab(tab);
        QApplication::processEvents();
        EXPECT_EQ(clippedCaptions(control).join(QStringLiteral(" | ")).toStdString(), "") << "page " << tab;
        if (!shots.isEmpty())
            control.grab().save(QDir(shots).filePath(QStringLiteral("dataentry-page%1.png").arg(tab)));
    }

    // A long name and industry show their beginning, not their end.
    control.setCurrentTab(ZRDDataEntry::toCompany);
    for (const QLineEdit *e : control.findChildren<QLineEdit *>()) {
        if (e->isVisible() && !e->hasFocus() && e->text().startsWith(QStringLiteral("Worldwide"))) {
            EXPECT_EQ(e->cursorPosition(), 0) << e->text().toStdString();
        }
    }
    for (const QComboBox *c : control.findChildren<QComboBox *>()) {
        if (c->isVisible() && c->currentText().startsWith(QStringLiteral("Industrial"))) {
            EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
        }
    }
}

// A currency symbol sits right before the field it belongs to, never over a
// field or hard against the field on its left.
TEST(DataEntryLook, CurrencySymbolsOverlapNoField)
{
    dataEntryTestApp();
    ZRDFixedClock clock(QDate(2024, 8, 1));
    ZRDDataEntry control;
    control.setObjCompany(longCompany());
    control.show();
    for (int tab : {ZRDDataEntry::toCompany, ZRDDataEntry::toYearly, ZRDDataEntry::toQuarterly}) {
        control.setCurrentTab(tab);
        QApplication::processEvents();
        const auto edits = control.findChildren<QLineEdit *>();
        for (const QLabel *l : control.findChildren<QLabel *>()) {
            if (!l->isVisible() || l->text() != QStringLiteral("$"))
                continue;
            const QRect symbol(l->mapTo(&control, QPoint(0, 0)), l->size());
            for (const QLineEdit *e : edits) {
                if (!e->isVisible())
                    continue;
                const QRect field(e->mapTo(&control, QPoint(0, 0)), e->size());
                EXPECT_FALSE(symbol.intersects(field))
                    << "page " << tab << ": " << l->objectName().toStdString() << " over a field";
                // A field on its left keeps its distance, or the symbol reads
                // as that field's.
                const bool sameRow = field.top() <= symbol.bottom() && symbol.top() <= field.bottom();
                if (sameRow && field.right() < symbol.left()) {
                    EXPECT_GT(symbol.left() - field.right(), 4)
                        << "page " << tab << ": " << l->objectName().toStdString() << " against a field";
                }
            }
        }
    }
}
