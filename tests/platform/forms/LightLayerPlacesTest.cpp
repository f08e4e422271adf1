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

} // namespace
