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

namespace {

class FirstWindowProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = event->type() == QEvent::Expose ? qobject_cast<QWindow*>(watched) : nullptr;
        if (!window || !window->isExposed() || seen_)
            return false;
        seen_ = true;
        // told once the window has handled its exposure, which paints it
        QMetaObject::invokeMethod(
            qApp,
            [title = window->title()] {
                std::printf("first window: %s\n", qPrintable(title));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("QV_EXIT_AT_FIRST_WINDOW"))
        app.installEventFilter(new FirstWindowProbe(&app));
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
