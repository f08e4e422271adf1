/*
 * Checks how LabelZel draws, sizes itself, raises mouse events and saves its properties, using
 * real labels on a shown form. The fixture's label() helper makes each label 3000 by 600 twips
 * with a white back colour. Tests compare the images from picture() between two labels, or against
 * an expected ink box. Sizes are read through Width() and Height() in twips, at 15 twips per
 * pixel, as the auto-size checks compute.
 */
#include "support/WorkspaceFixture.h"

#include "feeds/LabelZel.h"
#include "platform/forms/Form.h"
#include "rss/VniText.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

using feeds::LabelZel;

class LabelZelTest : public testing_support::WorkspaceFixture {
protected:
    LabelZelTest()
    {
        // The form is shown before any test makes a label on it, so each label has a live widget
        // that sent mouse events can reach.
        form.Move(0, 0, 9000, 6000);
        form.Load();
        form.Show();
    }
    ~LabelZelTest() override { form.Unload(); }
    // A label 3000 x 600 twips at the top left of the form, opaque white on black text.
    std::unique_ptr<LabelZel> label(const QString &text)
    {
        auto l = std::make_unique<LabelZel>(form, QStringLiteral("label"));
        l->Move(0, 0, 3000, 600);
        l->setBackColor(0xFFFFFF);
        l->setText(text);
        return l;
    }
    // The bounding box of the pixels that are not the white background.
    static QRect inked(const QImage &image)
    {
        // This starts as a null rect. An all-white image adds nothing to it, so two blank pictures
        // give equal boxes.
        QRect box;
        // Masking with 0xFFFFFF drops the alpha byte, so only the colour decides whether a pixel
        // counts as ink.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
        return box;
    }
    void moveMouse(LabelZel &l, int x, int y)
    {
        // The same point is used as the local and window position, and it is mapped to global
        // through the label's widget. No button is held, so the label sees a plain hover move.
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), QPointF(x, y),
                      l.widget()->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        // sendEvent delivers the event synchronously, so the label's handlers have already run
        // when moveMouse returns.
        QCoreApplication::sendEvent(l.widget(), &e);
    }

    forms::Form form{QStringLiteral("frmLabels")};
};

TEST_F(LabelZelTest, VniTextIsDrawnConvertedWhileTextKeepsWhatWasTyped)
{
    // The typed label keeps its VNI keystrokes with conversion left on, while the second label
    // holds converted text with conversion off. Equal pictures show that conversion happens only
    // when drawing, and Text() keeps what was typed.
    auto typed = label(QStringLiteral("Nha4n Tie61ng Vie65t"));
    auto unicode = label(rss::VNIToUnicode(QStringLiteral("Nha4n Tie61ng Vie65t")));
    unicode->setTiengViet(false);
    EXPECT_EQ(typed->Text(), "Nha4n Tie61ng Vie65t");
    EXPECT_EQ(typed->picture(), unicode->picture());
    typed->setTiengViet(false);
    EXPECT_NE(typed->picture(), unicode->picture());
}

TEST_F(LabelZelTest, AutoSizeFollowsTheTextWithoutItsMarksOrOnlyTheHeightWhenWrapping)
{
    auto l = label(QStringLiteral("Tie61ng Vie65t"));
    const QFontMetrics fm(l->font());
    // Auto size measures the text as drawn, without its marks. For example, an advance of 70
    // pixels gives (70 + 4) * 15 = 1110 twips.
    l->setAutoSize(true);
    // Frame and margin, one pixel each on both sides.
    EXPECT_EQ(l->Width(), (fm.horizontalAdvance(QStringLiteral("Tieng Viet")) + 4) * 15);
    EXPECT_EQ(l->Height(), (fm.height() + 4) * 15);

    l->setAutoSize(false);
    l->Move(0, 0, 1500, 600);
    l->setWordWrap(true);
    l->setText(QStringLiteral("one two three four five six seven eight nine ten"));
    // With word wrap on, auto size keeps the 1500-twip width and grows only the height, by one
    // font height per line. For example, 3 lines of 16 pixels give (48 + 4) * 15 = 780 twips.
    l->setAutoSize(true);
    EXPECT_EQ(l->Width(), 1500);
    EXPECT_GT(l->LineCount(), 1);
    EXPECT_EQ(l->Height(), (fm.height() * l->LineCount() + 4) * 15);
}

TEST_F(LabelZelTest, The3DFramesSetTheirOwnBorderSize)
{
    auto l = label(QStringLiteral("Framed"));
    QSignalSpy changed(l.get(), &LabelZel::propertyChanged);
    struct Step {
        int style;
        int borderSize;
    };
    // Styles 3 and 4 set border size 2 and style 5 sets 3. Going back to style 1 or 0 leaves the
    // last size, 3, in place.
    for (const Step s : {Step{3, 2}, Step{4, 2}, Step{5, 3}, Step{1, 3}, Step{0, 3}}) {
        l->setBorderStyle(s.style);
        EXPECT_EQ(l->BorderSize(), s.borderSize) << "style " << s.style;
    }
    QStringList names;
    // The spy holds one entry per propertyChanged emission, with the property name as its first
    // argument.
    for (const QList<QVariant> &args : changed)
        names << args.at(0).toString();
    EXPECT_TRUE(names.contains("BorderSize")) << names.join(',').toStdString();
}

TEST_F(LabelZelTest, ABlankTextKeepsThePictureAndTheLineCount)
{
    auto l = label(QStringLiteral("first line\nsecond line"));
    const QImage before = l->picture();
    ASSERT_EQ(l->LineCount(), 2);
    // An empty string and a string of spaces both count as blank. Neither redraws the picture nor
    // resets the line count left by the two-line text.
    for (const char *blank : {"", "   "}) {
        l->setText(QString::fromLatin1(blank));
        EXPECT_EQ(l->picture(), before);
        EXPECT_EQ(l->LineCount(), 2);
    }
}

TEST_F(LabelZelTest, AShadowOnlyMovesTheText)
{
    auto plain = label(QStringLiteral("Shadowed"));
    auto shadowed = label(QStringLiteral("Shadowed"));
    shadowed->setShadowDepth(3);
    shadowed->setShadowStyle(0);
    shadowed->setShadow(true);
    // The shadowed label's ink box must equal the plain one shifted: by the depth both ways for
    // style 0, and down only for style 1.
    EXPECT_EQ(inked(shadowed->picture()), inked(plain->picture()).translated(3, 3));
    shadowed->setShadowStyle(1);
    EXPECT_EQ(inked(shadowed->picture()), inked(plain->picture()).translated(0, 3));
}

TEST_F(LabelZelTest, AnyAlignmentBeyondRightIsCentred)
{
    auto centred = label(QStringLiteral("Middle"));
    centred->setAlignment(2);
    auto other = label(QStringLiteral("Middle"));
    other->setAlignment(3);
    // Alignment 3 draws the same picture as alignment 2, the centred one, while alignment 0 does
    // not.
    EXPECT_EQ(other->picture(), centred->picture());
    other->setAlignment(0);
    EXPECT_NE(other->picture(), centred->picture());
}

TEST_F(LabelZelTest, ASeeThroughLabelShowsOnlyWhatIsNotTheButtonFaceColour)
{
    auto l = label(QStringLiteral("Through"));
    l->setTransparent(true);
    const QImage shown = l->picture();
    // The bottom-right corner holds no text, so it must be fully transparent, while some text
    // pixels stay fully opaque.
    EXPECT_EQ(qAlpha(shown.pixel(shown.width() - 1, shown.height() - 1)), 0);
    bool someInk = false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            someInk = someInk || qAlpha(shown.pixel(x, y)) == 255;
    EXPECT_TRUE(someInk);

    // A fore colour equal to the button face colour is also left out, so every pixel ends with
    // alpha 0.
    l->setForeColor(forms::vbButtonFace);
    const QImage invisible = l->picture();
    for (int y = 0; y < invisible.height(); ++y)
        for (int x = 0; x < invisible.width(); ++x)
            ASSERT_EQ(qAlpha(invisible.pixel(x, y)), 0) << x << "," << y;
}

TEST_F(LabelZelTest, TheFirstMoveOutsideRaisesMouseLeaveOnce)
{
    auto l = label(QStringLiteral("Point at me"));
    // W is the widget width in pixels. A move at x = W still counts as inside, and only W + 1 is
    // outside.
    const int W = l->widget()->width();
    QStringList seen;
    l->labelEvents.MouseMove = [&](int, int, double x, double) {
        seen << QStringLiteral("move %1").arg(x);
    };
    l->labelEvents.MouseLeave = [&](int, int, double x, double) {
        seen << QStringLiteral("leave %1").arg(x);
    };
    // One move is expected per inside point, then a single leave at the first outside point and
    // none at W + 20, then moves again once the pointer is back.
    moveMouse(*l, 5, 5);
    moveMouse(*l, W, 5);
    moveMouse(*l, W + 1, 5);
    moveMouse(*l, W + 20, 5);
    moveMouse(*l, 6, 5);
    EXPECT_EQ(seen, QStringList({"move 5", QStringLiteral("move %1").arg(W),
                                 QStringLiteral("leave %1").arg(W + 1), "move 6"}));
}

TEST_F(LabelZelTest, SavedPropertiesLeaveOutDefaultsAndComeBackAsTheyWere)
{
    auto l = label(QStringLiteral("Saved"));
    l->setBorderStyle(2);
    l->setOutlineColor(0x00FF00);
    l->setGradientBackColorEnd(0x123456);
    feeds::PropertyBag bag;
    // Font and the non-default border style are written here, while EdgeSpace at 1 and TiengViet
    // on are left out as defaults.
    l->WriteProperties(bag);
    EXPECT_TRUE(bag.contains("Font"));
    EXPECT_TRUE(bag.contains("BorderStyle"));
    EXPECT_FALSE(bag.contains("EdgeSpace")) << "1 is the default";
    EXPECT_FALSE(bag.contains("TiengViet")) << "on is the default";

    auto back = label(QString());
    // Reading the bag into a fresh label and writing it again must give an equal bag, so every
    // written key is read back.
    back->ReadProperties(bag);
    feeds::PropertyBag again;
    back->WriteProperties(again);
    EXPECT_EQ(again, bag);

    // A missing key reads as its default, which is not always the new control's value.
    auto blank = label(QString());
    blank->ReadProperties(feeds::PropertyBag{});
    // The default text is VNI-typed. Transparency, shadow style 3 and the window text colour also
    // come from the read defaults.
    EXPECT_EQ(blank->Text(), "Tie61ng Viet");
    EXPECT_TRUE(blank->Transparent());
    EXPECT_EQ(blank->ShadowStyle(), 3);
    EXPECT_EQ(blank->ForeColor(), forms::vbWindowText);
}

} // namespace
