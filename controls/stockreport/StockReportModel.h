#pragma once

// The state of one stock study report and everything it does without a
// window: the item array, the company it came from and goes back into, the
// display options, the guided mode's section flags, the current item, the
// pop-up menu for the current item and the commands that change answers.
// The report widget owns one model, draws from it and calls it on mouse and
// menu events; two reports never share state.
//
// Commands return the section to redraw from (csSectionInvalid: nothing to
// redraw); the widget redraws from there with its section chain.

#include "PopupMenu.h"
#include "ReportCatalogue.h"
#include "ReportItems.h"
#include "ZRD_Enum.h"

#include <QString>
#include <QVariant>

#include <array>
#include <memory>

class IReportPrompter;
class Localizer;
class ZRDCompany;
class zrdCompute;
class zrdValue;

// The report's display state (one per control).
struct StockReportData
{
    qint32 lngForeColor = 0x000000;                 // labels
    qint32 lngBackColor = 0xFFFFFF;
    qint32 lngDataColor = 0xFF0000;                 // answers (blue)
    qint32 lngDisabledForeColor = qint32(0x8000000F); // button face (a system colour)
    bool blnFractionPrice = false;
    bool blnShowHighLight = false;
    bool blnShowCircles = false;
    bool blnShowSectionOutline = false; // guided mode
    bool blnIsDirty = false;
    qint32 enumUserMode = 0;            // 0 beginner, 1 experienced, others stored only
    qint32 nZoneType = 0;               // ZRD_Enum::ZoneType
    StockReportSection enumCurHighlightSection = csSection0;
    // Screen bands of sections 0..8 (0 until drawn) and whether each section
    // takes input.
    std::array<float, 9> sngPartTop{};
    std::array<float, 9> sngPartHeight{};
    std::array<bool, 9> blnPartEnabled{true, true, true, true, true, true, true, true, true};
};

class ZRDStockReportModel
{
public:
    ZRDStockReportModel();
    ~ZRDStockReportModel();
    ZRDStockReportModel(const ZRDStockReportModel &) = delete;
    ZRDStockReportModel &operator=(const ZRDStockReportModel &) = delete;

    // --- Services -----------------------------------------------------------
    // The string table the menu captions, choice texts and tips come from;
    // the report's own table unless set. Null (a missing table) gives every
    // caption as "Resource ID: n" and no choices.
    void setLocalizer(const Localizer *strings) { m_strings = strings; }
    const Localizer *localizer() const { return m_strings; }
    // The report's own string table (":/stockreport/strings.tsv").
    static const Localizer &reportStrings();
    // A text of the table; a missing one gives "Resource ID: n".
    QString LoadText(int id) const;
    // The dialogs the editors ask through; null uses modal dialogs without
    // a parent. Not owned.
    void setPrompter(IReportPrompter *prompter) { m_prompter = prompter; }

    StockReportData &reportData() { return m_data; }
    const StockReportData &reportData() const { return m_data; }

    // --- Company load and store ---------------------------------------------
    // Loads a company: keeps it (the caller's object, no copy) and builds the
    // item array; null keeps the previous company and array. Changes neither
    // IsDirty nor the highlight; draws nothing.
    void setObjCompany(const std::shared_ptr<ZRDCompany> &company);
    // The kept company with the page's answers written into a new answers
    // record; null before any load. The item array stays as it is.
    std::shared_ptr<ZRDCompany> objCompany();

    const StockReport::ReportItemArray &ReportItems() const { return m_items; }
    void setReportItems(const StockReport::ReportItemArray &items);
    QVariant GetItemValue(int code) const { return StockReport::GetItemValue(m_items, code); }

    // --- Properties -----------------------------------------------------------
    bool IsDirty() const { return m_data.blnIsDirty; }
    void setIsDirty(bool value) { m_data.blnIsDirty = value; }
    bool FractionPrice() const { return m_data.blnFractionPrice; }
    // Kept only in the experienced mode; the beginner mode always reads false.
    void setFractionPrice(bool value);
    bool ShowHighLight() const { return m_data.blnShowHighLight; }
    void setShowHighLight(bool value) { m_data.blnShowHighLight = value; }
    bool ShowCircles() const { return m_data.blnShowCircles; }
    void setShowCircles(bool value) { m_data.blnShowCircles = value; }
    qint32 UserMode() const { return m_data.enumUserMode; }
    // 0: guided mode flag on (sections untouched), fractions off; 1: guided
    // mode off, every section active; other values only stored.
    void setUserMode(qint32 mode);
    qint32 Zoning() const { return m_data.nZoneType; }
    // Stores the zone kind and works the buy and sell limits (309..312) out
    // again from 308 and 313 of a loaded array. No redraw.
    void setZoning(qint32 zone);

    // --- Guided mode ----------------------------------------------------------
    bool ShowSectionOutline() const { return m_data.blnShowSectionOutline; }
    // The outline switch: highlight none, every section active when off,
    // nMaxSection back to 0.
    void ApplySectionOutline(bool value);
    int nMaxSection() const { return m_maxSection; }
    void setMaxSection(int section) { m_maxSection = section; }
    // Sections 1..highest active, the sections above not (section 0 is left
    // alone). Returns the sections whose flag changed, in rising order, for
    // the widget to redraw.
    QVector<int> EnableSectionsUpTo(int highest);
    bool SectionEnabled(int section) const;

    // --- Current item ---------------------------------------------------------
    StockReportObject &GetReportObject() { return m_currentItem; }
    const StockReportObject &GetReportObject() const { return m_currentItem; }

    // --- Menu and commands ------------------------------------------------------
    // Fills the pop-up menu for the current item: the fraction switch (with
    // a separator) in the experienced mode; for an item of an active
    // section its choices (submenu, clear, type) or its editor entry; last
    // the What's This entry.
    void BuildReportMenu(mdlMenu::PopupMenu &menu) const;
    // Carries out a menu entry (caption, code) that the widget does not
    // serve itself; an empty caption opens the editor of items 1, 110, 702,
    // 802..804, 807 and 808. Marks the report changed only when an answer
    // really changed. Returns the section to redraw from.
    int DoMenuCommand(const QString &strCaption, qint32 code);
    // A left press on the current item: nothing for a read-only item or an
    // item of an inactive section; the editor of items 1, 110, 702,
    // 802..804, 807, 808; a section 0 box toggles its row's choice; an item
    // with a choice text steps to its next choice. Returns the section to
    // redraw from.
    int EditItemAt();
    // A click on a section 0 box (current item 2..40, section 0 active):
    // the row's choice becomes the box's (1 good, 2 average, 3 poor), or 0
    // when it was that already. Returns true when it changed the choice.
    bool ToggleChoiceBox();
    // The choice after strValue in the "|"-separated list (letter case
    // ignored): "" -> the first, the last or an unknown value -> "".
    static QString NextChoice(const QString &strValue, const QString &strChoices);

    // The choice text of an item (localizer text code + 1000), "" when none.
    QString ChoiceText(int code) const;

private:
    IReportPrompter &prompter();
    void markChanged() { m_data.blnIsDirty = true; }
    int applyChoiceRule(const QString &strCaption, int code, int maxLength);
    int storeIfChanged(int code, const QVariant &value);

    StockReportData m_data;
    StockReport::ReportItemArray m_items;
    std::shared_ptr<ZRDCompany> m_company;
    std::shared_ptr<zrdCompute> m_compute;
    std::unique_ptr<zrdValue> m_values;
    StockReportObject m_currentItem;
    int m_maxSection = 0;
    const Localizer *m_strings = nullptr;
    IReportPrompter *m_prompter = nullptr;
    std::unique_ptr<IReportPrompter> m_ownPrompter;
};
