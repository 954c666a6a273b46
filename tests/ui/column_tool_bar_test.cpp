#include "ui/column_tool_bar.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window of the given width with one toolbar of either kind at its top, holding a caption and a
// strip wider than a narrow window.
std::unique_ptr<QMainWindow> window_with(QToolBar *bar, int width)
{
    auto window = std::make_unique<QMainWindow>();
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->addWidget(new QLabel(QStringLiteral("Caption")));
    auto *strip = new QLabel(QStringLiteral("A strip of buttons"));
    strip->setMinimumWidth(300);
    bar->addWidget(strip);
    window->addToolBar(Qt::TopToolBarArea, bar);
    window->setCentralWidget(new QLabel(QStringLiteral("Work area")));
    window->resize(width, 200);
    window->show();
    return window;
}

// The button that unfolds what a narrow bar hides.
QToolButton *fold_button(QMainWindow &window)
{
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->inherits("QToolBarExtension"))
            return button;
    }
    return nullptr;
}

// The application's style sheet for the life of the object, as Qt's -stylesheet option sets it.
class AppStyleSheet
{
public:
    explicit AppStyleSheet(const QString &sheet) { qApp->setStyleSheet(sheet); }
    ~AppStyleSheet() { qApp->setStyleSheet(QString()); }
    AppStyleSheet(const AppStyleSheet &) = delete;
    AppStyleSheet &operator=(const AppStyleSheet &) = delete;
};

} // namespace

// The bar drawn from one column shows the very pixels the style draws across it, at any width,
// the narrow one folding part of it away included (its unfolding button known by its type, not
// its name), and under a style sheet, whose rules draw what no single column holds.
TEST(ColumnToolBar, ShowsWhatTheStyleDrawsAcrossTheBar)
{
    const QString sheets[] = {
        QString(),
        QStringLiteral("QToolBar { border: 3px solid green; background: qlineargradient("
                       "x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 red, stop: 1 blue); }"),
        QStringLiteral("QLabel { color: darkred; }"),
    };
    for (const QString &sheet : sheets) {
        const AppStyleSheet applied(sheet);
        for (int width : {640, 1000, 200}) {
            SCOPED_TRACE(sheet.toStdString() + " " + std::to_string(width));
            auto column = window_with(new ui::ColumnToolBar, width);
            auto across = window_with(new QToolBar, width);
            // The unfolding button is known by its type, whatever Qt names it.
            for (QToolButton *button : column->findChildren<QToolButton *>())
                button->setObjectName(QStringLiteral("renamed"));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(column.get()));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(across.get()));
            const QImage drawn = column->grab().toImage();
            EXPECT_FALSE(drawn.isNull());
            EXPECT_EQ(drawn, across->grab().toImage());
            // What the narrow bar folded away, unfolded.
            QToolButton *unfold[2] = {fold_button(*column), fold_button(*across)};
            if (width > 300)
                continue;
            ASSERT_TRUE(unfold[0] && unfold[1]);
            for (QToolButton *button : unfold)
                button->click();
            EXPECT_EQ(column->grab().toImage(), across->grab().toImage()) << "unfolded";
        }
    }
}
