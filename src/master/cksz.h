#pragma once
#include "master/partylist.h"

// 仓库设置: the warehouse list.
class TckszForm : public PartyListForm {
    Q_OBJECT
public:
    explicit TckszForm(QWidget* parent = nullptr);

protected:
    void OpenEditForNew() override;
    void OpenEditForCurrent() override;
    PartyQueryForm& queryWindow() override;
    PartyReportForm& reportWindow() override;
    QString DeletionRefusal() override;
};

// The main window's command "仓库设置".
void OpenCksz();
