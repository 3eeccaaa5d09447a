#pragma once

// Worksheet B of the portfolio review: one company's per-share record by
// fiscal year (earnings, price range, price-earnings ratios and their
// five-year averages, dividend, payout and yield), on the report control.
// The surface is as wide as the control and scrolls only vertically; the
// what's-this tip lies on the surface next to the item it explains.

#include "DOLMBData.h"
#include "ReportControl.h"
#include "ZRDCompany.h"

#include <memory>

class Localizer;

class ZRDDOLMB : public ReportControl
{
    Q_OBJECT

public:
    explicit ZRDDOLMB(QWidget *parent = nullptr);
    ~ZRDDOLMB() override;

    // A fresh copy of the company shown (a new empty company before any).
    ZRDCompanyPtr objCompany() const;
    // Copies the company (null: an empty company) and computes the values;
    // the alert codes of the company shown before are cleared.
    void setObjCompany(const ZRDCompanyPtr &company);

    void CheckAssistantData() override;
    qint16 alertCode(int item) const { return item >= 0 && item < m_codes.size() ? m_codes[item] : 0; }

protected:
    QString assistantMessage(int item) override;
    int blockIdOf(int item) const override { return dolmb::blockOf(item); }
    int moreHelpIdOf(int blockId) const override { return dolmb::helpTopicOf(blockId); }

private:
    static ReportControlSettings worksheetSettings();

    std::shared_ptr<Localizer> m_localizer;
    ZRDCompanyPtr m_company;
    QVector<qint16> m_codes;
};
