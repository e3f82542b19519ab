#pragma once
#include "master/partylist.h"

// 员工设置: the employee list (employees are also the handlers and salespersons).
class TygszForm : public PartyListForm {
    Q_OBJECT
public:
    explicit TygszForm(QWidget* parent = nullptr);

protected:
    void OpenEditForNew() override;
    void OpenEditForCurrent() override;
    PartyQueryForm& queryWindow() override;
    PartyReportForm& reportWindow() override;
};

// The main window's command "员工设置"; the salesperson management window opens the list the same way.
void OpenYgsz();
