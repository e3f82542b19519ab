#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"

class TVornPreview;

// What a payment slip shows; the payment dialog fills it from its fields, the accounts windows from a
// stored payment or receipt.
struct PaymentSlip {
    int paymentSide = 1;   // 1 the firm pays a supplier, 2 a customer pays the firm
    QString date;          // "yyyy-mm-dd"
    QString number;
    QString party;
    double amount = 0;
    QString method;
    QString remark;
    QString handler;
    QString operatorName;
};

// 付  款  单: a 210 × 90 mm slip with the payer and payee blocks, the amount in capitals and figures,
// the method, the remark, the handler and the operator.
class TwffkreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TwffkreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // Every label set from the slip; the firm's and the party's details are read afresh.
    void Fill(const PaymentSlip& slip);
};

std::shared_ptr<const report::Document> RenderPaymentSlip(const PaymentSlip& slip);
TVornPreview* PrintPaymentSlip(const PaymentSlip& slip);
