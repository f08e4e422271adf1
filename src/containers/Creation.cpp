/*
 * Builds containers and answers questions about them. The constructor gives the record list one
 * record and loads slot 0 of every control array; buildTemplate then styles that slot, and each
 * later slot copies it. NewGroup loads slot n = ContainerCount, resets its record and geometry,
 * and raises ContainerCount only at the end. mnuNew_Click runs NewGroup, placeNewContainer, the
 * rename and the default face, in that order. The query helpers check the index against
 * ContainerCount, the loaded control slots and the record list size before they read a record.
 */
#include "containers/Containers.h"

#include "containers/frmContainer.h"
#include "platform/forms/Globals.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "ui/FrameArt.h"
#include "ui/ImageFiles.h"
#include "ui/OutlineBand.h"
#include "ui/ShellIcon.h"
#include "workspace/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>

using workspace::Option;

namespace containers {

using forms::PictureBox;

namespace {

// Stand-in button faces until the button set is loaded: a white mark on the container colour.
QPixmap buttonGlyph(char kind)
{
    // A 16×15 transparent canvas; a kind not listed below returns it blank.
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::white, 1.5));
    switch (kind) {
    case 'f':
        p.drawLine(4, 6, 8, 10);
        p.drawLine(8, 10, 12, 6);
        break; // fold
    case 'u':
        p.drawLine(4, 10, 8, 6);
        p.drawLine(8, 6, 12, 10);
        break; // unfold
    case 's':
        p.drawRect(4, 4, 8, 7);
        break; // shrink
    case 'n':
        p.drawRect(4, 3, 8, 9);
        p.drawLine(6, 6, 10, 6);
        break; // note
    case 'c':
        p.drawEllipse(4, 3, 8, 8);
        break; // folder link
    default:
        break;
    }
    return pixmap;
}

} // namespace

// Each control array is made with its slot 0. Group sits on the window surface, grpBorder on
// Group, and every button, label and box on grpBorder. The scroll bars and their indicators sit
// directly on the surface.
Containers::Containers(workspace::Services &ws, const ContainerMenus &menus)
    : Group(ws.window().surface(), QStringLiteral("Group")),
      grpBorder(Group[0], QStringLiteral("grpBorder")),
      txtNote(grpBorder[0], QStringLiteral("txtNote")),
      ShrinkIcon(grpBorder[0], QStringLiteral("ShrinkIcon")),
      chkFold(grpBorder[0], QStringLiteral("chkFold")),
      chkUnfold(grpBorder[0], QStringLiteral("chkUnfold")),
      picShrink(grpBorder[0], QStringLiteral("picShrink")),
      picPin(grpBorder[0], QStringLiteral("picPin")),
      picPinNote(grpBorder[0], QStringLiteral("picPinNote")),
      picCopy2(grpBorder[0], QStringLiteral("picCopy2")),
      picCopy1(grpBorder[0], QStringLiteral("picCopy1")),
      lblName(grpBorder[0], QStringLiteral("lblName")),
      groupName(grpBorder[0], QStringLiteral("groupName")),
      VerS(ws.window().surface(), QStringLiteral("VerS")),
      HorS(ws.window().surface(), QStringLiteral("HorS")),
      VerSIndic(ws.window().surface(), QStringLiteral("VerSIndic")),
      HorSIndic(ws.window().surface(), QStringLiteral("HorSIndic")), m_ws(ws),
      m_records(ws.records().containers), m_window(ws.window()), m_menus(menus), m_state(ws.state())
{
    // One record for slot 0, so that buildTemplate's edit(0) has something to write into.
    m_records.assign(QList<ContainerInfo>(1));
    // The connection is kept so the destructor can break it; each changed(i) shows record i again.
    m_recordsShown = QObject::connect(&m_records, &workspace::RecordListSignals::changed,
                                      [this](int i) { showRecord(i); });
    buildTemplate();
    buildGridTemplate();
    wireEvents();
    wireTimers();
    wireFolderLinks();
}

Containers::~Containers()
{
    // The lambda captures this, and m_records belongs to the workspace, so the connection must go
    // before this object does.
    QObject::disconnect(m_recordsShown);
    delete m_renameWatch;
}

// Slot 0 as designed: every later slot starts as a copy of it.
void Containers::buildTemplate()
{
    const QPixmap click = ui::frameart::clickPointer();
    PictureBox &g = Group[0];
    g.setBorderStyle(forms::vbBSNone);
    // Sizes are in twips: a 3000-twip body, with a 2970-twip inner area set inside it below.
    g.Move(600, 200, 3000, 3000);
    // The body frame is drawn in a lighter shade of the inner area's colour.
    g.setBackColor(Lighten(0x290700));
    g.setVisible(false); // no container yet
    PictureBox &b = grpBorder[0];
    b.setBorderStyle(forms::vbBSNone);
    b.Move(InnerAreaLeft, InnerAreaTop, 2970, 2970);
    b.setBackColor(0x290700);
    b.setForeColor(0xFFFFFF);

    forms::Label &name = lblName[0];
    name.Move(600, 40, 2175, 200);
    name.setBackStyle(forms::vbTransparent);
    name.setFontName(QStringLiteral("Verdana"));
    name.setFontSize(8.25);
    name.setCaption(QStringLiteral("Container"));
    name.setForeColor(0xFFFFFF);
    name.setToolTipText(QStringLiteral("Drag: Change Location (Ctrl+Z: Undo)"));
    name.setMouseIcon(ui::frameart::dragPointer());
    name.setMousePointer(forms::vbCustom);
    name.setOLEDropMode(true);
    // Files and text from other programs land in the inner area.
    b.setOLEDropMode(true);

    {
        // The record starts out as a copy of the template's caption, place, size and colours; the
        // braces end the edit handle before setup goes on.
        auto r = m_records.edit(0);
        r->Name = name.Caption();
        r->Left = g.Left();
        r->Top = g.Top();
        r->Width = g.Width();
        r->Height = g.Height();
        r->BackColor = b.BackColor();
        r->ForeColor = b.ForeColor();
    }

    forms::TextBox &rename = groupName[0];
    rename.Move(600, 120, 1335, 250);
    rename.setFontName(QStringLiteral("Verdana"));
    rename.setFontSize(8.25);
    rename.setText(QStringLiteral("Container"));
    rename.setVisible(false);
    // A note and a rename box have the keys only where the user or a command puts the caret:
    // while one has them, the workspace's keys are off.
    rename.setTabStop(false);

    forms::TextBox &note = txtNote[0];
    note.setTabStop(false);
    note.setMultiLine(true);
    note.Move(80, 340, 2810, 2530);
    note.setFontName(QStringLiteral("Verdana"));
    note.setFontSize(8.25);
    note.setVisible(false);

    // Buttons that share a left position are pairs, and only one of each pair shows at a time:
    // Fold/Unfold at 3120, Show/Hide Note at 2760 and the two folder-link buttons at 240.
    struct Button {
        PictureBox *box;
        double left;
        const char *tip;
        char glyph;
        bool shown;
    };
    const Button buttons[] = {
        {&chkFold[0], 3120, "Fold", 'f', true},
        {&chkUnfold[0], 3120, "Unfold", 'u', false},
        {&picShrink[0], 30, "Shrink/Expand", 's', true},
        {&picPinNote[0], 2760, "Show Note", 'n', true},
        {&picPin[0], 2760, "Hide Note", 'n', false},
        {&picCopy1[0], 240, "Turn ON Folder Link", 'c', true},
        {&picCopy2[0], 240, "Turn OFF Folder Link", 'c', false},
    };
    for (const Button &x : buttons) {
        x.box->setBorderStyle(forms::vbBSNone);
        // Each button is a 255-twip square, 30 twips from the top of the inner area.
        x.box->Move(x.left, 30, 255, 255);
        x.box->setBackColor(0x290700);
        x.box->setPicture(buttonGlyph(x.glyph));
        x.box->setToolTipText(QString::fromLatin1(x.tip));
        x.box->setMouseIcon(click);
        x.box->setMousePointer(forms::vbCustom);
        x.box->setVisible(x.shown);
    }

    PictureBox &face = ShrinkIcon[0];
    face.setBorderStyle(forms::vbBSNone);
    // 64 pixels in each direction, converted to twips, so the face is 64 px whatever the
    // twips-per-pixel ratio.
    face.Move(80, 330, 64 * forms::Screen::TwipsPerPixelX(), 64 * forms::Screen::TwipsPerPixelY());
    face.setBackColor(0x290700);
    face.setMouseIcon(click);
    face.setMousePointer(forms::vbCustom);
    face.setOLEDropMode(true);
    face.setAutoRedraw(true); // the drawn face survives repaints
    face.setVisible(false);
}

const QList<ContainerInfo> &Containers::records() const
{
    return m_records.all();
}

// All four must hold. Because NewGroup raises ContainerCount last, a slot being built is not yet
// counted here.
bool Containers::exists(int Index) const
{
    return Index >= 0 && Index < m_ws.records().ContainerCount && Group.exists(Index) &&
           Index < m_records.count();
}

bool Containers::isFolded(int Index) const
{
    return exists(Index) && m_records[Index].Folded;
}

bool Containers::isShrunk(int Index) const
{
    // Shrunk is judged by whether the face is showing, not by the record's Shrunk flag.
    return exists(Index) && ShrinkIcon[Index].Visible();
}

int Containers::parentContainer(int Index) const
{
    // -1 means either no such container or one sitting on the workspace; ContainerCount is not
    // checked here.
    if (!Group.exists(Index) || Index >= m_records.count()) return -1;
    return m_records[Index].ParentIndex;
}

bool Containers::onWorkspace(int Index) const
{
    return Group.exists(Index) && Index < m_records.count() && m_records[Index].ParentIndex == -1;
}

double Containers::parentWidth(int Index) const
{
    // Returns 0 when the body has no holder or its holder is not a control.
    const forms::Holder *holder = Group[Index].Container();
    const forms::Control *c = holder ? holder->asControl() : nullptr;
    return c ? c->Width() : 0;
}

double Containers::parentHeight(int Index) const
{
    const forms::Holder *holder = Group[Index].Container();
    const forms::Control *c = holder ? holder->asControl() : nullptr;
    return c ? c->Height() : 0;
}

void Containers::playSound(const QString &name)
{
    // With no sound service, nothing plays.
    if (sys::Sound *sound = sys::services().sound) sound->play(name);
}

void Containers::NewGroup(int groupContainer)
{
    // The new container takes slot n. When n is 0, slot 0 already exists from the constructor, so
    // only its geometry and record are reset.
    const int n = m_ws.records().ContainerCount;
    if (n > 0) {
        // The record list grows to cover slot n; it never shrinks here.
        if (m_records.count() < n + 1) m_records.resize(n + 1);
        PictureBox &g = Group.Load(n);
        g.setEnabled(true);
        g.ZOrder(0);
        // Each part is loaded onto the new body or inner area, following slot 0's nesting.
        // ZOrder(0) brings each one to the front.
        PictureBox &b = grpBorder.Load(n, g);
        b.ZOrder(0);
        forms::TextBox &note = txtNote.Load(n, b);
        note.ZOrder(0);
        ShrinkIcon.Load(n, b);
        for (auto *array : {&chkFold, &chkUnfold, &picShrink, &picPin, &picPinNote})
            array->Load(n, b).ZOrder(0);
        picCopy2.Load(n, b);
        picCopy1.Load(n, b).ZOrder(0);
        forms::Label &name = lblName.Load(n, b);
        name.setFontBold(false);
        name.ZOrder(0);
        forms::TextBox &rename = groupName.Load(n, b);
        rename.ZOrder(0);
        rename.setText(QStringLiteral("Container"));
        // The new controls copied slot 0's look, its colours included.
        auto r = m_records.edit(n);
        // The body was made where the first container's lies.
        r->ParentIndex = m_records[0].ParentIndex;
        r->Name = QStringLiteral("Container");
        r->Note.clear();
        r->BackColor = m_records[0].BackColor;
        r->ForeColor = m_records[0].ForeColor;
    }

    // The new body is placed where the user last clicked, 3000 twips square.
    setBodyGeometry(n, m_state.LastClickX, m_state.LastClickY, 3000, 3000);
    for (forms::Control *shown : std::initializer_list<forms::Control *>{
             &Group[n], &grpBorder[n], &chkFold[n], &picShrink[n], &lblName[n]})
        shown->setVisible(true);
    for (forms::Control *hidden : std::initializer_list<forms::Control *>{
             &txtNote[n], &chkUnfold[n], &picCopy2[n], &picPin[n]})
        hidden->setVisible(false);
    // These options hide the folder-link and note buttons on every new container.
    picCopy1[n].setVisible(!m_ws.options().value(Option::HideFolderLink));
    picPinNote[n].setVisible(!m_ws.options().value(Option::HideNote));

    // A fresh record before StoreGroupGeometry reads its two flags; the fresh controls were
    // shown above as it says.
    {
        // MovedLeft and Flipped are cleared so that StoreGroupGeometry copies the current Left and
        // Top into OldLeft and OldTop.
        auto r = m_records.edit(n);
        r->Folded = false;
        r->Shrunk = false;
        r->NoteShown = false;
        r->Deleted = false;
        r->MovedLeft = false;
        r->Flipped = false;
    }
    StoreGroupGeometry(n);
    PositionContainerTitle(false, n);
    {
        auto r = m_records.edit(n);
        r->HiddenByTag = false;
        r->CopyPath.clear();
        r->RefreshOnExpand = false;
        r->Detached = false;
        r->NoteOn = false;
    }
    // The holder a container file names waits until every file is loaded.
    m_parentsFromFiles.remove(n);
    if (groupContainer != -1) m_parentsFromFiles.insert(n, groupContainer);
    // Example: with ContainerCount 3, slot 3 was built and the count becomes 4, so exists(3) now
    // holds.
    m_ws.records().ContainerCount.set(n + 1);
}

void Containers::StoreGroupGeometry(int Index)
{
    if (!Group.exists(Index) || Index >= m_records.count()) return;
    auto r = m_records.edit(Index);
    // OldLeft is left unchanged while MovedLeft is set, and OldTop while Flipped is set; width and
    // height are always stored.
    if (!r->MovedLeft) r->OldLeft = roundLong(r->Left);
    if (!r->Flipped) r->OldTop = roundLong(r->Top);
    r->OldHeight = roundLong(r->Height);
    r->OldWidth = roundLong(r->Width);
}

const MainModule::ShellIconStock &Containers::missingFaceStock()
{
    // Built on first use only. The big icon is the 16×15 shrink glyph scaled to 32×32.
    if (m_missingFace.NoIconSmall.isNull()) {
        m_missingFace.NoIconSmall = buttonGlyph('s');
        m_missingFace.NoIconBig = m_missingFace.NoIconSmall.scaled(32, 32);
    }
    return m_missingFace;
}

void Containers::AddShrinkIcon(QString &sPath, int Index)
{
    // The caller's string is trimmed too, since sPath is taken by reference.
    sPath = sPath.trimmed();
    if (!ShrinkIcon.exists(Index) || Index >= m_records.count()) return;
    PictureBox &face = ShrinkIcon[Index];
    face.setWidth(64 * forms::Screen::TwipsPerPixelX());
    face.setHeight(64 * forms::Screen::TwipsPerPixelY());

    // An icon file is its own face; anything else shows the desktop's icon for it.
    const QFileInfo info(sPath);
    // Only an existing file with an .ico suffix, in any letter case, is read directly. If reading
    // it gives a null icon, the face falls back to the desktop icon.
    const QIcon own = info.isFile() && info.suffix().compare(u"ico", Qt::CaseInsensitive) == 0
                          ? readIconFile(sPath)
                          : QIcon();
    if (!own.isNull()) {
        // The old picture is cleared so the new icon is not painted over the previous face.
        face.setPicture(QPixmap());
        face.PaintPicture(own.pixmap(QSize(32, 32)), 0, 0);
    } else {
        MainModule::DrawShellIcon(sPath, face, true, missingFaceStock());
    }
    // The trimmed path is recorded whichever way the face was drawn.
    m_records.edit(Index)->Icon = sPath;
    // A feed container gets its badge painted over the face just drawn.
    if (m_records[Index].IsRSS) m_ws.feeds().DrawRSSIconOnTopofShrinkIcon(Index);
}

// A container made by a command: the default colours, on the workspace surface, in front.
void Containers::placeNewContainer(int n)
{
    setColors(n, m_state.ContainerFor, m_state.ContainerLabel);
    SetColors(n, m_state.ContainerFor);
    Group[n].ZOrder(0);
    // -1 puts the container directly on the workspace surface.
    setParentContainer(n, -1);
    // The new container becomes the current one; later steps in mnuNew_Click act on it.
    m_state.CurrentContainer = n;
    SetObjectRelativeSize(n);
}

void Containers::makeFeedContainer(int Index, const QString &URL, int FeedIndex)
{
    if (!exists(Index)) return;
    // Feed containers show neither folder-link nor note buttons.
    for (auto *array : {&picCopy1, &picCopy2, &picPinNote, &picPin})
        (*array)[Index].setVisible(false);
    auto r = m_records.edit(Index);
    r->IsRSS = true;
    r->CopyPath = URL;
    // The feed index is narrowed to 16 bits for the record.
    r->FeedIndex = static_cast<qint16>(FeedIndex);
}

void Containers::setTitle(int Index, const QString &Title)
{
    if (!exists(Index)) return;
    setName(Index, Title);
    groupName[Index].setText(Title);
}

void Containers::setFaceFile(int Index, const QString &Path)
{
    if (exists(Index)) m_records.edit(Index)->Icon = Path;
}

void Containers::paintOverFace(int Index, const QPixmap &Picture, int XPixels, int YPixels)
{
    if (!exists(Index) || Picture.isNull()) return;
    // The offset is given in pixels and converted to twips for the face.
    ShrinkIcon[Index].PaintPicture(Picture, XPixels * forms::Screen::TwipsPerPixelX(),
                                   YPixels * forms::Screen::TwipsPerPixelY());
}

void Containers::placeNewFeedContainer(int Index)
{
    if (exists(Index)) placeNewContainer(Index);
}

// The note takes the keyboard, which also ends the rename that a new container starts with.
void Containers::setNoteFromText(int Index, const QString &Text, const QString &Title)
{
    if (!exists(Index)) return;
    // A hidden Fold button means the container is folded, so it is unfolded first and the note can
    // show.
    if (!chkFold[Index].Visible()) chkUnfold_MouseDown(Index, 1, 0, 1, 1);
    keepNewNoteInView(Index);
    {
        auto r = m_records.edit(Index);
        r->Note = Text;
        r->NoteShown = true;
    }
    txtNote[Index].ZOrder(0);
    // The caret goes into the note, which takes the keyboard.
    txtNote[Index].SetFocus();
    // The pair swaps, so the Hide Note button now shows.
    picPin[Index].setVisible(true);
    picPinNote[Index].setVisible(false);
    groupName[Index].setText(Title);
    setName(Index, Title);
}

void Containers::AddDefaultShrinkIcon()
{
    // The default face is an icon file kept in the program's folder.
    QString path = QDir(sys::programFilesFolder()).filePath(QStringLiteral("emptyicon.ico"));
    // The newest container is ContainerCount - 1, as NewGroup has just raised the count.
    AddShrinkIcon(path, m_ws.records().ContainerCount - 1);
}

void Containers::mnuNew_Click()
{
    NewGroup(-1);
    // NewGroup raised the count, so this is the slot it just built.
    const int n = m_ws.records().ContainerCount - 1;
    placeNewContainer(n);
    m_ws.interaction().chooseContainer();
    // The rename box opens over the new title.
    StartRename();
    AddDefaultShrinkIcon();
}

} // namespace containers

namespace containers {

void Containers::wireEvents()
{
    // Each handler gets the index of the slot whose control raised the event.
    groupName.Change = [this](int i) { groupName_Change(i); };
    groupName.GotFocus = [this](int i) { groupName_GotFocus(i); };
    groupName.KeyDown = [this](int i, int &k, int s) { groupName_KeyDown(i, k, s); };
    groupName.LostFocus = [this](int i) { groupName_LostFocus(i); };
    txtNote.Change = [this](int i) { txtNote_Change(i); };
    txtNote.GotFocus = [this](int i) { txtNote_GotFocus(i); };
    txtNote.LostFocus = [this](int i) { txtNote_LostFocus(i); };
    // A feed container's age label shows its age anew when the button loses the focus.
    picShrink.LostFocus = [this](int i) { m_ws.feeds().showFeedAge(i); };
}

} // namespace containers
