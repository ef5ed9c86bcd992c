// The floor of the start-up benchmark: a Qt Widgets window with as many controls as decybel's
// (10 fields, 22 labels, a button, a menu bar with one menu of six entries) in the same fixed
// client area, and nothing else: no fonts of its own, no colours, one handler. What decybel needs
// beyond this at start-up is the cost of its own work. For the keystroke benchmark
// (bench/startup/keystroke.sh) the result field shows what the first field holds: a
// keystroke's text set and drawn, as decybel's result is.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup floor"));

    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Funkcja"));
    for (const char* caption : {"&SUMA", "Ś&REDNIA", "&EMISJA", "&PROPAGACJA"})
        menu->addAction(QString::fromUtf8(caption))->setCheckable(true);
    menu->addSeparator();
    QObject::connect(menu->addAction(QStringLiteral("&Koniec")), &QAction::triggered, &app,
                     &QApplication::quit);

    auto* client = new QWidget;
    // Input fields and result in the first column, share fields in the second, as in decybel.
    QLineEdit* fields[5] = {};
    for (int i = 0; i < 5; ++i) {
        fields[i] = new QLineEdit(QStringLiteral("0"), client);
        fields[i]->setGeometry(144, 80 + 30 * i, 73, 27);
    }
    QObject::connect(fields[0], &QLineEdit::textChanged, fields[4], &QLineEdit::setText);
    for (int i = 0; i < 5; ++i)
        (new QLineEdit(QStringLiteral("0"), client))->setGeometry(264, 80 + 30 * i, 41, 27);
    for (int i = 0; i < 22; ++i) {
        auto* label = new QLabel(QStringLiteral("Label%1").arg(i + 1), client);
        label->move(i < 11 ? 8 : 320, 8 + 22 * (i % 11));
    }
    (new QPushButton(QStringLiteral("Koniec"), client))->setGeometry(320, 248, 75, 25);

    client->setFixedSize(410, 279);
    window.setCentralWidget(client);
    window.setFixedSize(window.sizeHint());
    window.show();
    return app.exec();
}
