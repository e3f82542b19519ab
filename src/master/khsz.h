#pragma once
#include "master/partylist.h"

// 客户设置: the customer list.
class TkhszForm : public PartyListForm {
    Q_OBJECT
public:
    explicit TkhszForm(QWidget* parent = nullptr);

protected:
    void OpenEditForNew() override;
    void OpenEditForCurrent() override;
    PartyQueryForm& queryWindow() override;
    PartyReportForm& reportWindow() override;
    QString DeletionRefusal() override;
};

// The main window's command "客户设置"; the customer management window opens the list the same way.
void OpenKhsz();
