#pragma once

// The road of a user who opens price files from the file manager, which
// hands them to the running copy (HelpRoadsWalkTests.cpp), with a company
// open:
// - a file of two lines, one of a stored company and one of none: the
//   price update window opens on "Local Price File", the file's source,
//   with the stored company's row ticked; the message on the line left
//   out stands over the window once it is up, names the file and the log,
//   and the log lists the line as it says, also when the user leaves with
//   Exit;
// - a file of one line, of a company that is not the open one: not
//   dropped, but shown in the window with its row ticked.

#include "ProgramWalk.h"

#include "TestFiles.h"

#include "UpdateGridWindow.h"
#include "ZRDClock.h"

#include <QMessageBox>
#include <QRadioButton>

namespace programWalk {

namespace handedOverRoad {

inline QWidget *shownPriceWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPriceUpdate") && w->isVisible())
            return w;
    return nullptr;
}

// The window as it opened: on the local source, these rows ticked.
inline void expectOpenedOnTheFile(ProgramWalk &walk, QWidget *w, const QStringList &ticked)
{
    auto *local = w->findChild<QRadioButton *>(QStringLiteral("SSLocalOption"));
    EXPECT_TRUE(local && local->isChecked()) << walk.step() << ": the window opens on another source than the file's";
    auto *file = w->findChild<QPushButton *>(QStringLiteral("cmdFile"));
    EXPECT_TRUE(file && file->text() == QLatin1String("&Load Price File"))
        << walk.step() << ": " << (file ? file->text().toStdString() : std::string("no file button"));
    const UpdateGridModel &model = static_cast<UpdateGridWindow *>(w)->gridModel();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.isTicked(row))
            rows << model.text(row, 1);
    EXPECT_EQ(rows.join(QLatin1Char('|')).toStdString(), ticked.join(QLatin1Char('|')).toStdString()) << walk.step();
}

} // namespace handedOverRoad

inline void walkPriceFilesHandedOver(ProgramWalk &walk)
{
    mdlMarlow &ctx = walk.ctx();
    ASSERT_TRUE(ctx.objCurrentCompany) << "the road starts with a company open";
    const QString date = ZRDClock::today().toString(QStringLiteral("M/d/yyyy"));
    const QString log = ctx.registry().PriceUpdateLogFile();
    QFile::remove(log);

    walk.setStep("a price file of two lines handed to the program");
    const QString prices = walk.file(QStringLiteral("handed/prices.csv"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(prices).absolutePath()));
    ASSERT_TRUE(writeTestFile(prices, ("BRCH,41.50," + date + "\r\nZZZZ,1.00," + date + "\r\n").toUtf8()));
    QStringList said;
    bool overTheWindow = true;
    walk.clearSeen();
    walk.clearActions();
    walk.answerMessage = [&walk, &said, &overTheWindow](const QString &text) {
        said << text;
        overTheWindow = overTheWindow && handedOverRoad::shownPriceWindow();
        walk.screenshot(&walk.window(), QStringLiteral("price-file-message-over-its-window"));
        return QMessageBox::Ok;
    };
    walk.on(QStringLiteral("frmPriceUpdate"), [&walk](QWidget *w) {
        handedOverRoad::expectOpenedOnTheFile(walk, w, {QStringLiteral("Birch Foods")});
        walk.click(w, QStringLiteral("Exit"));
    });
    ctx.OpenCommandLineFile(prices);
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmPriceUpdate"))) << walk.step() << ": no price window";
    ASSERT_EQ(said.size(), 1) << walk.step() << ": " << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(overTheWindow) << walk.step() << ": the message came before the window it is about";
    const QString expected = QStringLiteral("The price update file '%1' was read.\n\n1 line of the file was not used:"
                                            "\n\nLine 2: ZZZZ,1.00,%2 - no company has the symbol ZZZZ\n\n"
                                            "The log '%3' names it.")
                                 .arg(prices, date, log);
    EXPECT_EQ(said.first().toStdString(), expected.toStdString()) << walk.step();
    // Left with Exit: the log names the line all the same.
    EXPECT_TRUE(QString::fromUtf8(readTestFile(log)).contains(
        QStringLiteral("Price file %1: 1 line used, 1 line not used\r\n  Line 2: ZZZZ,1.00,%2").arg(prices, date)))
        << walk.step() << ": the log does not list the line: " << readTestFile(log).toStdString();

    walk.setStep("a price file of one line, of a company that is not open, handed to the program");
    const QString one = walk.file(QStringLiteral("handed/one.csv"));
    ASSERT_TRUE(writeTestFile(one, ("CBLT,9.25," + date + "\r\n").toUtf8()));
    said.clear();
    walk.clearSeen();
    walk.on(QStringLiteral("frmPriceUpdate"), [&walk](QWidget *w) {
        handedOverRoad::expectOpenedOnTheFile(walk, w, {QStringLiteral("Cobalt Mining")});
        walk.click(w, QStringLiteral("Exit"));
    });
    ctx.OpenCommandLineFile(one);
    ProgramWalk::settle();
    EXPECT_EQ(walk.seen(), QStringList{QStringLiteral("frmPriceUpdate")})
        << walk.step() << ": the file was dropped without a word";
    EXPECT_TRUE(said.isEmpty()) << walk.step() << ": " << said.join(QLatin1Char('|')).toStdString();

    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
