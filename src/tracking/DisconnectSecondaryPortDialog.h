#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DisconnectSecondaryPortDialog;
}

// Shows the device's front panel and asks the user to disconnect the
// secondary port before a Fault Finding run. Application-modal. GUI thread.
class DisconnectSecondaryPortDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DisconnectSecondaryPortDialog(QWidget *parent = nullptr);
    ~DisconnectSecondaryPortDialog() override;

    // Replaces the message under the picture.
    void setMessage(QString message);
    QString message() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    std::unique_ptr<Ui::DisconnectSecondaryPortDialog> ui;
};
