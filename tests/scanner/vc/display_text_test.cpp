// A display line keeps its drawn picture between polls: it must look as a plain label does, and
// show every change of text, font, colour and size at once.
#include "scanner/vc/vc_widgets.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using scanner::vc::DisplayText;

namespace {

// A dark display panel holding the line under test beside a plain label, both set alike.
struct Panel
{
    Panel()
    {
        panel.resize(260, 60);
        panel.setAutoFillBackground(true);
        QPalette dark = panel.palette();
        dark.setColor(QPalette::Window, Qt::black);
        dark.setColor(QPalette::WindowText, QColor(206, 228, 255));
        panel.setPalette(dark);
        for (QLabel *label : {static_cast<QLabel *>(&line), &plain}) {
            label->setParent(&panel);
            label->setGeometry(6, 20, 250, 19);
            label->setText(QStringLiteral("Police Dispatch"));
        }
    }
    static QImage picture(QLabel &label)
    {
        QImage image(label.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        label.render(&painter);
        return image;
    }

    QWidget panel;
    DisplayText line;
    QLabel plain;
};

} // namespace

TEST(DisplayText, LooksAsAPlainLabelThroughEveryChange)
{
    Panel p;
    const struct
    {
        const char *change;
        std::function<void(QLabel &)> apply;
    } changes[] = {
        {"first drawing", [](QLabel &) {}},
        {"same text again", [](QLabel &l) { l.setText(QStringLiteral("Police Dispatch")); }},
        {"text", [](QLabel &l) { l.setText(QStringLiteral("County Fire")); }},
        {"underline",
            [](QLabel &l) {
                QFont f = l.font();
                f.setUnderline(true);
                l.setFont(f);
            }},
        {"colour",
            [](QLabel &l) {
                QPalette pal = l.palette();
                pal.setColor(QPalette::WindowText, Qt::yellow);
                l.setPalette(pal);
            }},
        {"size", [](QLabel &l) { l.resize(120, 19); }},
        {"alignment", [](QLabel &l) { l.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"rich-looking text", [](QLabel &l) { l.setText(QStringLiteral("<b>Engine 4</b>")); }},
        {"empty", [](QLabel &l) { l.setText(QString()); }},
    };
    QImage before;
    for (const auto &c : changes) {
        c.apply(p.line);
        c.apply(p.plain);
        const QImage drawn = Panel::picture(p.line);
        EXPECT_EQ(drawn, Panel::picture(p.plain)) << c.change;
        EXPECT_EQ(drawn, Panel::picture(p.line)) << c.change; // drawn again from what it kept
        if (QLatin1String(c.change) == QLatin1String("text"))
            EXPECT_NE(drawn, before);
        before = drawn;
    }
}
