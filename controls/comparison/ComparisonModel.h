#pragma once

// Everything the comparison sheet does without a window: the sheet state,
// the comparison record it came from and goes back into, the thirty lines
// computed for each company, the best-value marks, the two user-defined
// lines, the pop-up menu for the object under the pointer and the commands
// it carries out, and whether the sheet differs from its record. The sheet
// widget owns one model, draws from it and calls it on mouse and menu
// events; two sheets never share state.
//
// Commands answer what must be drawn again (SheetRedraw); the widget draws.
// Texts come from the comparison's string table by number; without a table
// they are empty and the model remembers that a text was missing, so that
// the widget can say so once.

#include "ComparisonData.h"
#include "PopupMenu.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Localizer;
class zrdCompute;
class zrdValue;

// What a command asks the widget to draw again.
struct SheetRedraw
{
    bool sheet = false;  // the whole sheet
    int section = 0;     // 1 to 4: that section alone (0 none)
    bool companyHeader = false;
};

class ComparisonModel
{
public:
    // The standard entries of the user-defined lines.
    static constexpr int FirstUserLine = 6;
    static constexpr int LastUserLine = 11;
    // Commands of the pop-up menu (their tags).
    enum Command : int {
        cmdWhatsThis = 0,
        cmdSeparator = 1,
        cmdResetSelection = 4,
        cmdRefreshData = 5,
        cmdClearUserLine = 12,
        cmdDefineUserLine = 13,
        cmdClearAllMarks = 14,
        cmdEditDetails = 15,
    };

    ComparisonModel();
    ~ComparisonModel();
    ComparisonModel(const ComparisonModel &) = delete;
    ComparisonModel &operator=(const ComparisonModel &) = delete;

    // The comparison's own string table (":/comparison/strings.tsv").
    static const Localizer &comparisonStrings();
    // The table the texts come from; the comparison's own unless set. Null
    // (a missing table) gives empty texts and standard-line labels.
    void setLocalizer(const Localizer *strings);
    const Localizer *localizer() const { return m_strings; }
    // A text of the table; "" (and a note that one was missing) without one.
    QString text(int id) const;
    // True once a text was asked for without a table; cleared by the read.
    bool takeMissingText();

    ComparisonData &data() { return m_data; }
    const ComparisonData &data() const { return m_data; }
    ComparisonObject &current() { return m_current; }
    const ComparisonObject &current() const { return m_current; }

    // --- Record and companies ------------------------------------------------
    // The comparison record: the labels of the user lines and the standard
    // entries they match, the preparer, the texts (also kept apart as the
    // stored texts) and marks, the greying when the record's furthest
    // section is 4, the date (today when the record's is not valid). Null
    // keeps the sheet as it is. Nothing is drawn.
    void setObjCompare(const ZRDComparePtr &record);
    // The record with the labels, preparer, texts and marks of the sheet
    // written in; null when none is set.
    ZRDComparePtr objCompare();
    ZRDComparePtr record() const { return m_record; }

    // The companies in column order (a slot may be null). Counts the
    // companies and the active ones (a name, a symbol or a key above 0).
    // Nothing is computed or drawn.
    void setVntCompanies(const QVector<ZRDCompanyPtr> &companies);
    // The companies the host reloaded for Refresh Data (only those that
    // still load, in the record's order): the typed texts of the user lines
    // and the stored texts follow each company to its new column, matched
    // by company key, then the companies are set.
    void ReplaceCompanies(const QVector<ZRDCompanyPtr> &companies);
    // After Refresh Data: the keys of the record's companies that did not
    // come back leave the record and are answered (keys above 0 only);
    // the sheet is marked changed.
    QVector<qint32> DropDeletedCompanies();

    // Empty texts, marks and companies; no greying.
    void Clear();

    // The host's answer to a warning of the interface (the companies set
    // before the record); a log entry when none is set.
    void setWarning(std::function<void(const QString &)> warn) { m_warn = std::move(warn); }

    // --- Changed -----------------------------------------------------------------
    // Once a difference to the record was seen (a text, compared without
    // regard to case; a mark; a label of a user line) the flag stays set
    // until the host writes false.
    bool blnDirty();
    void setBlnDirty(bool dirty) { m_dirty = dirty; }
    // Whether the sheet's texts or marks differ from the stored ones, over
    // the companies and indexes the stored texts hold; a stored entry
    // without texts is passed over; an index the sheet lacks is a
    // difference.
    bool IsDataChanged(const QVector<QStringList> &storedData, const QVector<QVector<bool>> &storedSelected) const;

    // --- Lines ---------------------------------------------------------------------
    // Computes the thirty lines of every company afresh (the user lines keep
    // a company's typed texts or are recomputed when their label is a
    // standard entry), then the automatic best marks replace all marks.
    void CompileLines();
    // The text of one number: above 0 formatted; 0 empty; below 0 "N/A"
    // (with blnNA) or formatted with its sign.
    QString FormatLineValue(bool blnNA, float value, const QString &pattern) const;
    // The letter after the share count: "T" (unit 3), "M" (6), "B" (9),
    // else "".
    QString ShareUnitText(const ZRDCompany &company) const;
    // The trend the user judged on the study for the company of column c,
    // beside its line 5 (row 4: the pre-tax profit on sales, the study's
    // 2A) or 6 (row 5: the return on equity, 2B), as stored ("UP"); ""
    // for any other row, a column without figures, or no judged trend.
    QString JudgedTrend(int company, int row) const;

    // --- Marks -------------------------------------------------------------------
    // The number a cell counts as for the best mark: its leading number when
    // above 0, 1 for "BUY" (any case), else 0.
    float MarkValue(const QString &cell) const;
    void MarkBestValues();
    // Marks the best cells of one row among the first count companies:
    // the highest (or the lowest) value above 0, every tie included.
    void MarkBestInRow(bool highest, int row, int count, QVector<QVector<bool>> &marks) const;
    // Mode 0 clears, 1 sets, 2 toggles the mark of company (1 to 5) at row.
    void SetMark(int row, int company, int mode);
    void ClearLineMarks(int row);

    // A left press on the sheet at x over the current object: toggles a
    // non-empty company cell of a line a click may mark, or steps the label
    // of a user line to its next standard entry.
    SheetRedraw ClickSheet(float x);

    // --- User lines ----------------------------------------------------------------
    // The standard entries: index 6 to 11 ("" at 7 and 10, and all ""
    // without a string table).
    QString userLineLabel(int index) const;
    // The standard entry with exactly that label (case counts), 0 when none.
    int FindUserLine(const QString &label) const;
    // The same ignoring case (the menu, refresh and label clicks).
    int findUserLineIgnoringCase(const QString &label) const;
    // Five texts of a standard entry for the line of object 30 or 31.
    QStringList ComputeUserLine(int entry, int objectCode, bool keepStored) const;
    void SetUserLine(int row, const QString &label, const QStringList &texts);
    void RefreshUserLine(int objectCode);
    SheetRedraw NextStandardLine();

    // --- Menu and commands -----------------------------------------------------------
    // The pop-up menu for an object: Edit Details, Reset Selection, Refresh
    // Data, the clear-all command and a separator; on lines 27 and 28
    // (unless greyed) the standard entries to choose from, Clear Selection
    // and Define; last What's This.
    void BuildPopupMenu(mdlMenu::PopupMenu &menu, int intObject) const;
    // What the define dialog gave: the label and five texts.
    struct DefinedLine
    {
        QString label;
        QStringList texts;
    };
    // Asks the user for a line's label and texts (caption, line name,
    // label, the companies' texts and names); nothing on Cancel.
    using DefineLineDialog = std::function<std::optional<DefinedLine>(
        const QString &caption, const QString &lineName, const QString &label, const QStringList &texts,
        const QStringList &names)>;
    // Carries out a sheet command (4, 5, 6/8/9/11, 12, 13, 14) on the
    // current object; 5 only recomputes (the widget reloads the companies
    // first).
    SheetRedraw DoSheetCommand(int tag, const DefineLineDialog &define = {});

    // The current object lies in a section greyed on screen.
    bool IsCurrentObjectGrayed() const;
    bool isSectionGrayed(int section) const;

private:
    int rowOfUserObject(int objectCode) const;
    QString *userLabel(int objectCode);

    ComparisonData m_data;
    ComparisonObject m_current;
    ZRDComparePtr m_record;
    bool m_dirty = false;
    const Localizer *m_strings = nullptr;
    mutable bool m_missingText = false;
    std::shared_ptr<zrdCompute> m_compute;
    std::unique_ptr<zrdValue> m_value;
    std::function<void(const QString &)> m_warn;
};
