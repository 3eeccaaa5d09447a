#pragma once

// Worksheet A of the portfolio review: one company's last 36 quarters in 18
// lettered columns under a header, shown, highlighted, explained and
// printed on the report control. The control works on its own copy of the
// company: setting objCompany copies it and computes every value at once;
// reading it gives a fresh copy.
//
// The host sets the options, sets objCompany, calls CheckAssistantData and
// then Draw; the right-click menu's Assistant entry on a circled item raises
// Assistant with the item and its message.

#include "DOLMAAlerts.h"
#include "ReportControl.h"
#include "ZRDCompany.h"

#include <memory>

class Localizer;

class ZRDDOLMA : public ReportControl
{
    Q_OBJECT

public:
    explicit ZRDDOLMA(QWidget *parent = nullptr);
    ~ZRDDOLMA() override;

    // A fresh copy of the company shown (a new empty company before any).
    ZRDCompanyPtr objCompany() const;
    // Copies the company (null: an empty company) and computes the values;
    // the alert codes of the company shown before are cleared.
    void setObjCompany(const ZRDCompanyPtr &company);

    void CheckAssistantData() override;
    qint16 alertCode(int item) const { return item >= 0 && item < m_codes.size() ? m_codes[item] : 0; }
    std::optional<std::pair<float, int>> GetLatestValue(int first, int last) const;
    std::optional<float> GetAvgPreTaxMargin() const;

protected:
    QString assistantMessage(int item) override;
    int blockIdOf(int item) const override { return dolma::blockOf(item); }

private:
    static ReportControlSettings worksheetSettings();

    std::shared_ptr<Localizer> m_localizer;
    ZRDCompanyPtr m_company;
    QVector<qint16> m_codes;
};
