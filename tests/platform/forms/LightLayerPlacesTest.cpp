#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/LightLayer.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace forms;

namespace {

// Controls of a form, made, moved, hidden and taken away by the steps of a table; after each
// step the layer's answers are checked against a walk over all its controls. Pixels: 15 twips.
class LightLayerPlacesTest : public ::testing::Test {
public: // arranged by the cases of a table
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        form.Move(0, 0, 15000, 12000);
    }
    void TearDown() override
    {
        controls.clear();
        overrideTwipsPerPixel(0);
    }
    template <class Kind> Kind &make(const QString &name, QRect pixels, Holder *holder = nullptr)
    {
        auto made = std::make_unique<Kind>(holder ? *holder : form, name);
        made->Move(pixels.x() * 15, pixels.y() * 15, pixels.width() * 15, pixels.height() * 15);
        Kind &kind = *made;
        controls[name] = std::move(made);
        return kind;
    }
    Control &at(const char *name) { return *controls.at(QString::fromLatin1(name)); }
    LightLayer &layer() { return *LightLayer::find(form.widget()); }

    // What walking every control of the layer answers.
    Control *walkedAt(QPoint p)
    {
        const auto &all = layer().controls();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->Visible() && (*it)->Enabled() && (*it)->takesMouse() &&
                (*it)->pixelRect().contains(p))
                return *it;
        return nullptr;
    }
    std::vector<Control *> walkedMeeting(QRect area)
    {
        std::vector<Control *> meeting;
        for (Control *c : layer().controls())
            if (c->Visible() && !c->pixelRect().isEmpty() && c->pixelRect().intersects(area))
                meeting.push_back(c);
        return meeting;
    }

    Form form{QStringLiteral("frmPlaces")};
    std::map<QString, std::unique_ptr<Control>> controls;
};

QString names(const std::vector<Control *> &list)
{
    QStringList n;
    for (const Control *c : list)
        n << c->Name();
    return n.join(',');
}

TEST_F(LightLayerPlacesTest, HitsAndPaintedSetsAreThoseOfAWalkOverAllControls)
{
    struct Step {
        const char *name;
        std::function<void(LightLayerPlacesTest &)> act;
    } steps[] = {
        {"labels over several cells",
         [](auto &t) {
             t.template make<Label>("a", {10, 10, 100, 30});
             t.template make<Label>("b", {60, 20, 40, 200});
             t.template make<Image>("c", {0, 0, 300, 300});
         }},
        {"a shape, which lets the mouse through, over them",
         [](auto &t) {
             t.template make<Shape>("d", {50, 0, 30, 400});
         }},
        {"left of and above the holder",
         [](auto &t) {
             t.template make<Label>("e", {-150, -70, 200, 100});
         }},
        {"a line across the whole holder",
         [](auto &t) {
             t.template make<Label>("f", {-500, 40, 9000, 2});
         }},
        {"a drawn picture box, above the other kinds",
         [](auto &t) {
             t.template make<PictureBox>("g", {0, 30, 50, 50});
         }},
        {"a label made after it still lies below it",
         [](auto &t) {
             t.template make<Label>("h", {20, 35, 40, 20});
         }},
        {"moved into another cell", [](auto &t) { t.at("a").Move(3000, 1500); }},
        {"moved back and resized", [](auto &t) { t.at("a").Move(150, 150, 3000, 600); }},
        {"grown wide and back",
         [](auto &t) {
             t.at("b").setWidth(200000);
             t.at("b").setWidth(600);
         }},
        {"hidden", [](auto &t) { t.at("c").setVisible(false); }},
        {"disabled", [](auto &t) { t.at("h").setEnabled(false); }},
        {"shown again", [](auto &t) { t.at("c").setVisible(true); }},
        {"sent to the back", [](auto &t) { t.at("a").ZOrder(1); }},
        {"a picture box and a long label sent to the back in turn",
         [](auto &t) {
             t.at("g").ZOrder(1);
             t.at("b").ZOrder(1);
             t.at("g").ZOrder(1);
         }},
        {"brought to the front", [](auto &t) { t.at("c").ZOrder(0); }},
        {"emptied", [](auto &t) { t.at("e").Move(0, 0, 0, 0); }},
        {"taken away", [](auto &t) { t.controls.erase(QStringLiteral("b")); }},
        {"moved to a picture box and back",
         [](auto &t) {
             PictureBox &box = t.template make<PictureBox>("box", {400, 400, 100, 100});
             t.at("h").setContainer(box);
             t.at("h").setContainer(t.form);
         }},
        {"an auto-sized caption grows to the right before any paint",
         [](auto &t) {
             auto &grown = static_cast<Label &>(t.at("h"));
             grown.setEnabled(true);
             grown.setAutoSize(true);
             grown.setCaption(QStringLiteral("a caption long enough to reach past several cells"));
         }},
        {"an auto-sized caption changed while away joins the holder again unmeasured",
         [](auto &t) {
             auto &grown = static_cast<Label &>(t.at("h"));
             grown.setContainer(static_cast<PictureBox &>(t.at("box")));
             grown.setCaption(QStringLiteral("a shorter caption"));
             grown.setContainer(t.form);
         }},
        {"and is taken away", [](auto &t) { t.controls.erase(QStringLiteral("h")); }},
    };
    // Points and areas across the cells, on their edges and outside the holder.
    std::vector<QPoint> points;
    for (int x = -200; x <= 700; x += 7)
        for (int y = -100; y <= 500; y += 9)
            points.emplace_back(x, y);
    for (int edge : {63, 64, 127, 128})
        points.emplace_back(edge, edge);
    const QRect areas[] = {{0, 0, 1000, 800},      {40, 40, 1, 1},     {64, 0, 64, 64},
                           {-300, -300, 200, 250}, {100, 30, 500, 20}, {3000, 0, 1, 1},
                           {199, 199, 2, 2}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*this);
        // The auto-sized caption is measured only when asked: the walk below asks first.
        const auto byLayer = [&](QPoint p) { return layer().controlAt(p); };
        for (QPoint p : points) {
            Control *expected = walkedAt(p);
            ASSERT_EQ(byLayer(p), expected) << p.x() << "," << p.y();
        }
        for (const QRect &area : areas)
            EXPECT_EQ(names(layer().controlsMeeting(area)), names(walkedMeeting(area)))
                << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    }
}

// Thousands of labels piled on one spot, as a folder listing leaves them (those still waiting
// hidden, those shown over one another): bringing one to the front, moving a hidden one away
// and back, and finding the one under the pointer cost about what they cost among a few.
TEST_F(LightLayerPlacesTest, RestackingAndHitsAmongThousandsPiledCostAsAmongAFew)
{
    const QPoint onPile(20, 15);
    // Microseconds a round at a pile of a given size: the least of a few tries.
    const auto cost = [&](int piled) {
        std::vector<std::unique_ptr<Label>> pile;
        for (int n = 0; n < piled; ++n) {
            auto &l = *pile.emplace_back(std::make_unique<Label>(form, QStringLiteral("pile")));
            l.Move(150, 150, 1500, 300);
            l.setVisible(n % 2 == 1);
        }
        EXPECT_EQ(layer().controlAt(onPile), pile.back().get());
        double least = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            QElapsedTimer clock;
            clock.start();
            constexpr int rounds = 200;
            for (int r = 0; r < rounds; ++r) {
                Label &hidden = *pile[size_t(2 * ((r * 7) % (piled / 2)))];
                hidden.Move(3000, 3000);
                hidden.Move(150, 150);
                pile[size_t(r % piled)]->ZOrder(0);
                if (!layer().controlAt(onPile)) ADD_FAILURE() << "nothing under the pointer";
            }
            least = std::min(least, clock.nsecsElapsed() / 1000.0 / rounds);
        }
        return least;
    };
    const double few = cost(40);
    const double thousands = cost(6000);
    EXPECT_LT(thousands, 10 * std::max(few, 1.0)) << few << " us a round among few";
}

// The stack through many makes, restackings and removals (those from the middle leave gaps
// that are closed later), against a model of it: the lightweight kinds back to front, then the
// windowed kinds drawn on the layer. All lie on one spot, so the one under the pointer is the
// front one and a repaint meets them all in the stack's order.
TEST_F(LightLayerPlacesTest, TheStackKeepsItsOrderThroughRestackingAndRemovals)
{
    const QRect spot(10, 10, 40, 40);
    std::vector<QString> light, windowed; // the model
    const auto isBox = [&](const QString &name) { return name.startsWith('P'); };
    // A picture box joins among the lightweight kinds while it is made; the next control made
    // after it finds it windowed and puts it below the windowed ones.
    const auto settle = [&] {
        while (!light.empty() && isBox(light.back())) {
            windowed.insert(windowed.begin(), light.back());
            light.pop_back();
        }
    };
    int made = 0;
    const auto makeLabel = [&] {
        const QString name = QStringLiteral("L%1").arg(made++);
        settle();
        make<Label>(name, spot);
        light.push_back(name);
    };
    const auto makeBox = [&] {
        const QString name = QStringLiteral("P%1").arg(made++);
        settle();
        make<PictureBox>(name, spot);
        light.push_back(name);
    };
    const auto listOf = [&](const QString &name) -> std::vector<QString> & {
        return std::find(light.begin(), light.end(), name) != light.end() ? light : windowed;
    };
    const auto toFront = [&](const QString name) {
        auto &list = listOf(name);
        list.erase(std::find(list.begin(), list.end(), name));
        if (isBox(name)) {
            windowed.push_back(name);
        } else {
            settle();
            light.push_back(name);
        }
        controls.at(name)->ZOrder(0);
    };
    const auto toBack = [&](const QString name) {
        auto &list = listOf(name);
        list.erase(std::find(list.begin(), list.end(), name));
        if (isBox(name)) {
            settle();
            windowed.insert(windowed.begin(), name);
        } else {
            light.insert(light.begin(), name);
        }
        controls.at(name)->ZOrder(1);
    };
    const auto removeAt = [&](std::size_t n) {
        const QString name = n < light.size() ? light[n] : windowed[n - light.size()];
        auto &list = listOf(name);
        list.erase(std::find(list.begin(), list.end(), name));
        controls.erase(name);
    };
    const auto count = [&] { return light.size() + windowed.size(); };

    struct Step {
        const char *name;
        std::function<void()> act;
    } steps[] = {
        {"labels and picture boxes made",
         [&] {
             for (int n = 0; n < 120; ++n)
                 n % 17 == 5 ? makeBox() : makeLabel();
         }},
        {"two boxes made in a row, then a label",
         [&] {
             makeBox();
             makeBox();
             makeLabel();
         }},
        {"brought to the front and sent to the back",
         [&] {
             for (const char *name : {"L3", "P5", "L119", "L0", "P22", "L60"})
                 toFront(QString::fromLatin1(name));
             for (const char *name : {"L7", "P39", "L3", "P5", "L80"})
                 toBack(QString::fromLatin1(name));
         }},
        {"a box made while the front one is a box, then sent back",
         [&] {
             makeBox();
             toBack(light.back());
         }},
        {"every third one taken from the middle",
         [&] {
             for (std::size_t n = count() - 4; n > 3; n -= 3)
                 removeAt(n);
         }},
        {"made and restacked among the gaps",
         [&] {
             for (int n = 0; n < 10; ++n)
                 makeLabel();
             toBack(windowed.back());
             toFront(light[light.size() / 2]);
             toBack(light[light.size() / 2]);
             toFront(windowed.front());
         }},
        {"the front and the back ones taken away",
         [&] {
             removeAt(count() - 1);
             removeAt(0);
             removeAt(light.size() - 1);
             if (!windowed.empty()) removeAt(light.size());
         }},
        {"most of the rest taken from the middle",
         [&] {
             while (count() > 12)
                 removeAt(count() / 2);
         }},
        {"moved into a picture box and back: to the front",
         [&] {
             // The box holding a control has a widget of its own, off the layer.
             makeBox();
             makeLabel();
             const QString boxName = windowed.front();
             auto &box = static_cast<PictureBox &>(*controls.at(boxName));
             windowed.erase(windowed.begin());
             const QString name = light[1];
             light.erase(light.begin() + 1);
             controls.at(name)->setContainer(box);
             ASSERT_NE(LightLayer::find(box.clientWidget()), nullptr);
             EXPECT_EQ(LightLayer::find(box.clientWidget())->controls().size(), 1u);
             settle();
             controls.at(name)->setContainer(form);
             light.push_back(name);
         }},
        {"all taken away but one, and one made",
         [&] {
             while (count() > 1)
                 removeAt(0);
             makeLabel();
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        std::vector<QString> expected = light;
        expected.insert(expected.end(), windowed.begin(), windowed.end());
        std::vector<Control *> stacked = layer().controls();
        ASSERT_EQ(names(stacked).toStdString(),
                  QStringList(expected.begin(), expected.end()).join(',').toStdString());
        for (std::size_t n = 0; n < light.size(); n += 7)
            EXPECT_EQ(controls.at(light[n])->stackIndex(), int(n)) << light[n].toStdString();
        ASSERT_NE(layer().controlAt({20, 20}), nullptr);
        EXPECT_EQ(layer().controlAt({20, 20})->Name().toStdString(), expected.back().toStdString());
        const Control *below = layer().controlAt({20, 20}, layer().controls().back());
        EXPECT_EQ((below ? below->Name() : QString()).toStdString(),
                  (expected.size() > 1 ? expected[expected.size() - 2] : QString()).toStdString());
        EXPECT_EQ(names(layer().controlsMeeting({0, 0, 100, 100})).toStdString(),
                  names(stacked).toStdString());
    }
}

// Hundreds of controls over hundreds of cells, moved, hidden and taken away in a scattered
// order: cells fill, empty and are filled again all over the holder, and the layer's answers
// stay those of a walk over all its controls.
TEST_F(LightLayerPlacesTest, ControlsComingAndGoingOverManyCellsAreFoundWhereTheyAre)
{
    std::uint32_t seed = 7;
    const auto next = [&](int below) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % std::uint32_t(below));
    };
    const auto somewhere = [&] {
        return QRect(next(2400) - 200, next(1800) - 200, 5 + next(90), 5 + next(70));
    };
    std::vector<QString> names;
    for (int n = 0; n < 700; ++n) {
        names.push_back(QStringLiteral("c%1").arg(n));
        n % 3 == 0 ? static_cast<Control &>(make<Image>(names.back(), somewhere()))
                   : make<Label>(names.back(), somewhere());
    }
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        for (int x = -210; x < 2300; x += 13)
            for (int y = -210; y < 1700; y += 17) {
                const QPoint p(x, y);
                ASSERT_EQ(layer().controlAt(p), walkedAt(p)) << x << "," << y;
            }
        for (int n = 0; n < 40; ++n) {
            const QRect area(next(2400) - 200, next(1800) - 200, 1 + next(300), 1 + next(300));
            ASSERT_EQ(::names(layer().controlsMeeting(area)).toStdString(),
                      ::names(walkedMeeting(area)).toStdString());
        }
    };
    check("made");
    for (int n = 0; n < 500; ++n) {
        Control &c = *controls.at(names[std::size_t(next(int(names.size())))]);
        const QRect to = somewhere();
        c.Move(to.x() * 15, to.y() * 15, to.width() * 15, to.height() * 15);
        if (n % 7 == 0) c.setVisible(!c.Visible());
        if (n % 11 == 0) c.ZOrder(n % 2);
    }
    check("moved, hidden and restacked");
    while (names.size() > 150) {
        const std::size_t n = std::size_t(next(int(names.size())));
        controls.erase(names[n]);
        names.erase(names.begin() + std::ptrdiff_t(n));
    }
    check("most taken away");
    for (int n = 0; n < 200; ++n) {
        names.push_back(QStringLiteral("d%1").arg(n));
        make<Label>(names.back(), somewhere());
    }
    check("made again");
}

// Auto-sized labels wait to be measured until something looks for a control or the holder
// paints. Those taken away meanwhile are passed over: before the wait ends, after one was
// measured early by a read, and by the Resize handler of another as it is measured.
TEST_F(LightLayerPlacesTest, LabelsTakenAwayWhileWaitingToBeMeasuredArePassedOver)
{
    const auto name = [](int n) { return QStringLiteral("w%1").arg(n); };
    for (int n = 0; n < 60; ++n) {
        auto &label = make<Label>(name(n), {10, 10 + 20 * (n % 30), 5, 5});
        label.setAutoSize(true);
        label.setCaption(QStringLiteral("waiting to be measured %1").arg(n));
    }
    EXPECT_GT(at("w3").Width(), 5 * 15); // read: measured now
    at("w10").events.Resize = [&] {
        controls.erase(name(11));
        controls.erase(name(50));
        layer().controlAt({0, 0}); // looks for a control while the others still wait
    };
    for (int n : {0, 3, 59, 20, 21, 22})
        controls.erase(name(n));
    layer().controlAt({0, 0});
    EXPECT_EQ(controls.size(), 52u);
    for (const auto &[n, control] : controls)
        EXPECT_GT(control->pixelRect().width(), 40) << n.toStdString();
    for (QPoint p : {QPoint(12, 12), QPoint(60, 12), QPoint(12, 210), QPoint(100, 590)})
        EXPECT_EQ(layer().controlAt(p), walkedAt(p)) << p.x() << "," << p.y();
}

} // namespace
