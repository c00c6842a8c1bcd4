// The yardstick of the start-up benchmark: a bare Qt program that shows a dialog of two fields and two buttons.
// With QV_EXIT_AT_FIRST_WINDOW set it prints "first window: <title>" once the dialog is exposed and painted, and ends,
// as the programs do.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QWindow>
#include <cstdio>
#include "shell/first_window_probe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qv::shell::FirstWindowProbe::installIfAsked(app);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Login"));
    auto* form = new QFormLayout(&dialog);
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("User:"), new QLineEdit);
    form->addRow(QStringLiteral("Password:"), password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    QObject::connect(&dialog, &QDialog::finished, &app, &QCoreApplication::quit);
    dialog.show();
    return QApplication::exec();
}
