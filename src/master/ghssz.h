#pragma once
#include "master/partylist.h"

// 供货商信息: the supplier list.
class TghsszForm : public PartyListForm {
    Q_OBJECT
public:
    explicit TghsszForm(QWidget* parent = nullptr);

protected:
    void OpenEditForNew() override;
    void OpenEditForCurrent() override;
    PartyQueryForm& queryWindow() override;
    PartyReportForm& reportWindow() override;
    QString DeletionRefusal() override;
};

// The main window's command "供货商设置"; the supplier management window opens the list the same way.
void OpenGhssz();
