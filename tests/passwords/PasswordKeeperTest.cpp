#include "CommandNames.h"
#include "FakeClock.h"
#include "KeeperScreenTest.h"
#include "ModalWindow.h"
#include "PdfInspection.h"
#include "PrintPanelEscape.h"
#include "ReadOnlyFolder.h"
#include "RecordingHelp.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessageService.h"
#include "ScriptedScreenServices.h"
#include "TemporaryProgramFolder.h"

#include "backup/BackupFileSet.h"
#include "backup/ui/BackupScreen.h"
#include "passwords/IndexItem.h"
#include "passwords/PasswordFiles.h"
#include "passwords/ui/PasswordKeeper.h"
#include "print/PrintDocument.h"
#include "screens/FolderChooser.h"
#include "screens/GuardedComboBox.h"
#include "screens/PrintOptionsPanel.h"
#include "screens/ShellState.h"
#include "storage/ProgramSettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

QString item(const QString& name, int number)
{
    return IndexItem::build(name, number).text();
}

// Which commands a user can reach, by trigger. Every trigger of one command
// must agree; the fixture checks that before reporting.
struct Enabling {
    bool entryActions; // Save, Print, Delete: buttons, menu items, toolbar
    bool newButton;
    bool newMenu;
    bool launch;

    bool operator==(const Enabling&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Enabling& e)
{
    return out << "{entry " << e.entryActions << ", New button " << e.newButton << ", New menu "
               << e.newMenu << ", Launch " << e.launch << "}";
}

constexpr Enabling NothingChosen { false, true, false, false };
constexpr Enabling AllDisabled { false, false, false, false };
constexpr Enabling EntryShown { true, true, true, false };
constexpr Enabling WebEntryShown { true, true, true, true };

class PasswordKeeperTest : public KeeperScreenTest
{
protected:
    QRandomGenerator random { 5 };

    void open()
    {
        showKeeper();
        ASSERT_TRUE(screen->isActiveWindow());
    }

    template <typename W = QWidget> W* find(const QString& name) const
    {
        W* widget = screen->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(QLatin1String(name)); }
    QAction* action(const char* name) const { return find<QAction>(QLatin1String(name)); }
    QWidget* toolButton(int number) const
    {
        return find(QStringLiteral("Toolbar2_%1").arg(number));
    }
    QLineEdit* box(int index) const
    {
        return find<QLineEdit>(QStringLiteral("Text1_%1").arg(index));
    }
    QPlainTextEdit* commentBox() const { return find<QPlainTextEdit>(QStringLiteral("Text1_3")); }
    GuardedComboBox* list() const { return find<GuardedComboBox>(QStringLiteral("Combo1")); }
    QString status() const { return find<QLabel>(QStringLiteral("StatusBar1Panel1"))->text(); }

    QStringList listedNames() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names.append(list()->itemText(i));
        return names;
    }
    QStringList shownBoxes() const
    {
        return { box(0)->text(), box(1)->text(), box(2)->text(), commentBox()->toPlainText() };
    }

    // The boxes still hold what the user typed, marked as not saved.
    void expectUnsaved(const QStringList& boxes) const
    {
        EXPECT_EQ(shownBoxes(), boxes);
        EXPECT_EQ(screen->EntryModified(), PasswordKeeper::Modified);
    }

    PasswordFiles files() { return PasswordFiles(folder.folder(), &random); }
    void store(const QString& name, const QString& signOn, const QString& password,
        const QString& comment = {})
    {
        ASSERT_TRUE(
            files()
                .AddEntry({ name, signOn, password, comment }, PasswordFiles::SameName::Allowed)
                .succeeded);
    }
    QByteArray storedFiles() const
    {
        return folder.read("Secfile1.Fil") + "|" + folder.read("Secfile2.fil");
    }

    // Types as the user does: every character is pressed and released.
    void type(QWidget* target, const QString& text)
    {
        target->setFocus();
        QTest::keyClicks(target, text);
    }
    void fill(const QString& name, const QString& signOn = {}, const QString& password = {},
        const QString& comment = {})
    {
        for (auto [target, text] : { std::pair<QWidget*, QString> { box(0), name },
                 { box(1), signOn }, { box(2), password }, { commentBox(), comment } }) {
            if (!text.isEmpty())
                type(target, text);
        }
    }
    void addEntry(const QString& name, const QString& signOn = QStringLiteral("id"),
        const QString& password = QStringLiteral("pw"), const QString& comment = {})
    {
        fill(name, signOn, password, comment);
        button(KeeperCommand::Save)->click();
    }

    // Opens the drop-down as a click on the list does; false when it stayed
    // closed.
    bool dropDown()
    {
        list()->showPopup();
        const bool shown = list()->view()->isVisible();
        list()->hidePopup();
        return shown;
    }
    // Picks the occurrence-th item of that name from the dropped-down list.
    void choose(const QString& name, int occurrence = 0)
    {
        ASSERT_TRUE(dropDown());
        QList<int> matches;
        for (int i = 0; i < list()->count(); ++i) {
            if (list()->itemText(i) == name)
                matches.append(i);
        }
        ASSERT_LT(occurrence, matches.size()) << name.toStdString();
        const int index = matches[occurrence];
        list()->setCurrentIndex(index);
        emit list()->activated(index);
    }

    Enabling enabling() const
    {
        const bool save = action("mOS")->isEnabled();
        for (QWidget* trigger : { static_cast<QWidget*>(button(KeeperCommand::Save)),
                 static_cast<QWidget*>(button(KeeperCommand::PrintOptions)),
                 static_cast<QWidget*>(button(KeeperCommand::Delete)), toolButton(1),
                 toolButton(2) })
            EXPECT_EQ(trigger->isEnabled(), save) << trigger->objectName().toStdString();
        EXPECT_EQ(action("mOP")->isEnabled(), save);
        EXPECT_EQ(action("mODel")->isEnabled(), save);
        EXPECT_EQ(toolButton(3)->isEnabled(), button(KeeperCommand::Launch)->isEnabled());
        return { save, button(KeeperCommand::NewFile)->isEnabled(), action("mON")->isEnabled(),
            button(KeeperCommand::Launch)->isEnabled() };
    }

    // Runs check on the pop-up menu that opens while action runs, then
    // closes it.
    void withPopup(const std::function<void()>& action, const std::function<void(QMenu*)>& check)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            seen = menu != nullptr;
            if (menu) {
                check(menu);
                menu->close();
            }
        });
        action();
        QCoreApplication::processEvents();
        EXPECT_TRUE(seen) << "no pop-up menu opened";
    }
};

// --- opening ---------------------------------------------------------------

TEST_F(PasswordKeeperTest, TheFirstOpeningWithoutFilesShowsAnEmptyListAndOnlyNewFileAndExit)
{
    state.FamilyName = QStringLiteral("Smith");
    open();

    EXPECT_EQ(screen->windowTitle(), "Smith Password Keeper");
    EXPECT_EQ(status(), "Smith Password Keeper");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(screen->focusWidget(), button(KeeperCommand::Exit));
    EXPECT_EQ(enabling(), NothingChosen);
    EXPECT_EQ(screen->EntryModified(), 0);
    EXPECT_FALSE(folder.exists("Secfile1.Fil"));
    EXPECT_FALSE(folder.exists("Secfile2.fil"));
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(PasswordKeeperTest, ControlsCarryTheirCaptionsAndLimits)
{
    open();
    const struct {
        const char* name;
        const char* text;
    } labels[] = {
        { "Label1_5", "Select Existing Password Files:" },
        { "Label1_0", "Web address, Location, Service,Card, etc.:      " },
        { "Label1_6", "View Existing Password Files or Create New Password Files:" },
        { "Label1_1", "Web address, Location, Service,Card, etc.:" },
        { "Label1_2", "Sign On ID, Login ID, User ID, etc.:" },
        { "Label1_3", "Password, PIN No., Secret #, etc.:" },
        { "Label1_4", "Comments, Notes, Remarks, etc.:" },
    };
    for (const auto& label : labels)
        EXPECT_EQ(find<QLabel>(label.name)->text(), label.text) << label.name;
    const struct {
        const char* name;
        const char* caption;
    } buttons[]
        = { { "Command5", "&New File" }, { "Command2", "&Save" }, { "Command3", "&Print Options" },
              { "Command4", "&Delete" }, { "Command6", "&Launch" }, { "Command1", "E&xit" } };
    for (const auto& b : buttons)
        EXPECT_EQ(button(b.name)->text(), b.caption) << b.name;
    const struct {
        const char* name;
        const char* caption;
    } menuItems[] = { { "mOC", "Panel Color" }, { "mON", "&New File" }, { "mODel", "&Delete" },
        { "mOP", "&Print Options" }, { "mOS", "&Save" }, { "mOE", "E&xit" },
        { "mUB", "&Backup Files to Disk" }, { "mUR", "&Restore Files from Disk" },
        { "mH", "&Help" } };
    for (const auto& item : menuItems)
        EXPECT_EQ(action(item.name)->text(), item.caption) << item.name;
    const char* toolbarCaptions[]
        = { "Delete", "Print Options", "Launch Web Site", "Help", "Exit" };
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(
            qobject_cast<QToolButton*>(toolButton(number))->text(), toolbarCaptions[number - 1]);
    EXPECT_EQ(screen->toolBarArea(find<QToolBar>("Toolbar2")), Qt::LeftToolBarArea);

    EXPECT_EQ(box(0)->maxLength(), 100);
    EXPECT_EQ(box(1)->maxLength(), 50);
    EXPECT_EQ(box(2)->maxLength(), 50);
    EXPECT_EQ(box(2)->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(box(2)->font().bold());
    EXPECT_EQ(box(2)->font().family(), "MS Sans Serif");

    type(box(1), QString(60, u's'));
    EXPECT_EQ(box(1)->text(), QString(50, u's'));
    commentBox()->setFocus();
    commentBox()->insertPlainText(QString(190, u'c'));
    commentBox()->insertPlainText(QStringLiteral("0123456789abcdef"));
    EXPECT_EQ(commentBox()->toPlainText(), QString(190, u'c') + "0123456789");
}

// The screen's own items in their order; the master password's commands
// come after them, with access keys of their own.
TEST_F(PasswordKeeperTest, TheOptionsMenuHoldsTheScreensItemsThenTheMasterPassword)
{
    open();
    QStringList items;
    for (const QAction* item : find<QMenu>("mO")->actions())
        items.append(
            item->isSeparator() ? QStringLiteral("-") : item->objectName() + u' ' + item->text());
    EXPECT_EQ(items,
        QStringList({ "mOC Panel Color", "-", "mON &New File", "-", "mODel &Delete",
            "mOP &Print Options", "mOS &Save", "-", "mOE E&xit", "-",
            "mOProtect Protect with a &Master Password...",
            "mOChangeMaster &Change Master Password...", "mORemoveProtection &Remove Protection...",
            "mOLock &Lock", "mOLockTime Lock &After..." }));
}

TEST_F(PasswordKeeperTest, TheListShowsNamesOnlyInTheStoredOrder)
{
    store("zeta", "", "");
    store("Alpha", "", "");
    store("beta site with a name much longer than the list is wide", "", "");
    open();

    EXPECT_EQ(listedNames(),
        QStringList(
            { "Alpha", "beta site with a name much longer than the list is wide", "zeta" }));
    EXPECT_EQ(list()->currentText(), "");
    // Wide enough for the longest name, measured as the list measures its
    // rows, and no wider.
    QAbstractItemView* dropDown = list()->view();
    EXPECT_EQ(dropDown->minimumWidth(),
        dropDown->sizeHintForColumn(0) + dropDown->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
            + 8);
}

// --- adding, choosing and saving ------------------------------------------

TEST_F(PasswordKeeperTest, ThreeEntriesAddedLandInRecordsOneTwoThreeAndChoosingShowsThem)
{
    open();
    addEntry("www.bank.example", "ann", "s3cret", "main account");
    EXPECT_TRUE(messages.messages().isEmpty()) << "a new name needs no question";
    EXPECT_EQ(shownBoxes(), QStringList({ "", "", "", "" }));
    EXPECT_EQ(enabling(), AllDisabled);
    EXPECT_EQ(screen->EntryModified(), 0);
    EXPECT_EQ(screen->focusWidget(), button(KeeperCommand::Exit));
    addEntry("Library card", "12345", "0000");
    addEntry("Mail", "ann@example.org", "pw");

    EXPECT_EQ(files().LoadIndex(),
        QStringList({ item("Library card", 2), item("Mail", 3), item("www.bank.example", 1) }));
    EXPECT_EQ(listedNames(), QStringList({ "Library card", "Mail", "www.bank.example" }));

    choose("www.bank.example");
    EXPECT_EQ(shownBoxes(), QStringList({ "www.bank.example", "ann", "s3cret", "main account" }));
    EXPECT_EQ(screen->SelectedIndex(), 2);
    EXPECT_EQ(screen->SelectedRecord(), 1);
    EXPECT_EQ(screen->EntryModified(), 0);
    EXPECT_EQ(enabling(), WebEntryShown);

    choose("Mail");
    EXPECT_EQ(shownBoxes(), QStringList({ "Mail", "ann@example.org", "pw", "" }));
    EXPECT_EQ(enabling(), EntryShown);
}

TEST_F(PasswordKeeperTest, SaveOverAListedNameAsksAndEachAnswerDoesWhatItSays)
{
    store("Bank", "id", "old");
    store("Mail", "id", "pw");
    open();
    choose("Bank");
    type(box(2), QStringLiteral("X"));
    ASSERT_EQ(screen->EntryModified(), PasswordKeeper::Modified);

    // Cancel: nothing changes.
    const QByteArray before = storedFiles();
    messages.queueAnswer(Answer::Cancel);
    button(KeeperCommand::Save)->click();
    const MessageService::Message question = messages.last();
    EXPECT_EQ(question.text,
        "Bank\nThis file already exists.\n\nReplace exixting file?\n"
        "Selecting - Yes - Replaces Existing File!\n"
        "                  No  - Creates a New File!");
    EXPECT_EQ(question.title, "Save");
    EXPECT_EQ(question.icon, Icon::Exclamation);
    EXPECT_EQ(question.buttons, MessageService::Buttons::YesNoCancel);
    EXPECT_EQ(question.defaultButton, Answer::No);
    EXPECT_EQ(storedFiles(), before);
    expectUnsaved({ "Bank", "id", "oldX", "" });
    EXPECT_EQ(listedNames(), QStringList({ "Bank", "Mail" }));

    // Yes: the same record, the index untouched.
    const QByteArray indexBefore = folder.read("Secfile1.Fil");
    messages.queueAnswer(Answer::Yes);
    button(KeeperCommand::Save)->click();
    EXPECT_EQ(folder.read("Secfile1.Fil"), indexBefore);
    EXPECT_EQ(files().loadEntry(item("Bank", 1))->password, "oldX");
    EXPECT_EQ(shownBoxes(), QStringList({ "", "", "", "" }));
    EXPECT_EQ(enabling(), AllDisabled);

    // No: a second entry of the same name, as the question promises.
    choose("Bank");
    type(box(2), QStringLiteral("Y"));
    messages.queueAnswer(Answer::No);
    button(KeeperCommand::Save)->click();
    EXPECT_EQ(
        files().LoadIndex(), QStringList({ item("Bank", 1), item("Bank", 3), item("Mail", 2) }));
    EXPECT_EQ(files().loadEntry(item("Bank", 3))->password, "oldXY");
    EXPECT_EQ(listedNames(), QStringList({ "Bank", "Bank", "Mail" }));
}

TEST_F(PasswordKeeperTest, YesReplacesTheChosenOfTwoEntriesOfOneNameAndATrimmedMatchAsks)
{
    store("Bank", "first", "1");
    store("Bank", "second", "2");
    open();
    choose("Bank", 1);
    ASSERT_EQ(screen->SelectedRecord(), 2);
    type(box(1), QStringLiteral("!"));
    messages.queueAnswer(Answer::Yes);
    button(KeeperCommand::Save)->click();

    EXPECT_EQ(files().loadEntry(item("Bank", 1))->signOn, "first");
    EXPECT_EQ(files().loadEntry(item("Bank", 2))->signOn, "second!");

    // Still so after the list was opened and the opening cancelled.
    choose("Bank", 1);
    type(box(1), QStringLiteral("?"));
    messages.queueAnswer(Answer::Cancel);
    ASSERT_FALSE(dropDown());
    messages.queueAnswer(Answer::Yes);
    button(KeeperCommand::Save)->click();
    EXPECT_EQ(files().loadEntry(item("Bank", 1))->signOn, "first");
    EXPECT_EQ(files().loadEntry(item("Bank", 2))->signOn, "second!?");

    // Typed with blanks around it, the name still matches.
    fill("  Bank ", "third");
    messages.queueAnswer(Answer::Cancel);
    button(KeeperCommand::Save)->click();
    EXPECT_TRUE(messages.last().text.startsWith("Bank\nThis file already exists."));
}

TEST_F(PasswordKeeperTest, ARenamedEntrySavedGivesTwoEntries)
{
    store("Bank", "id", "pw");
    open();
    choose("Bank");
    box(0)->selectAll();
    type(box(0), QStringLiteral("Savings bank"));
    button(KeeperCommand::Save)->click();

    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(files().LoadIndex(), QStringList({ item("Bank", 1), item("Savings bank", 2) }));
    EXPECT_EQ(files().loadEntry(item("Savings bank", 2)),
        PasswordEntry({ "Savings bank", "id", "pw", "" }));
}

// The list changes by the rows a save or a delete changed; what it holds is
// always what a fresh opening would show, item for item, in order.
TEST_F(PasswordKeeperTest, AfterEachSaveAndDeleteTheListHoldsTheStoredItemsInOrder)
{
    for (const char* name : { "bank", "club", "club", "mail", "shop" })
        store(name, "", "");
    open();
    const auto expectListMatchesTheFiles = [&](const char* step) {
        QStringList shown;
        for (int i = 0; i < list()->count(); ++i)
            shown.append(list()->itemData(i).toString());
        EXPECT_EQ(shown, files().LoadIndex()) << step;
        EXPECT_EQ(list()->currentIndex(), -1) << step;
    };
    addEntry("alpha");
    expectListMatchesTheFiles("added first");
    addEntry("zoo");
    expectListMatchesTheFiles("added last");
    addEntry("diner");
    expectListMatchesTheFiles("added in the middle");

    choose("mail");
    box(0)->selectAll();
    type(box(0), QStringLiteral("bank"));
    messages.queueAnswer(Answer::No);
    button(KeeperCommand::Save)->click();
    ASSERT_EQ(messages.messages().size(), 1);
    expectListMatchesTheFiles("a second entry of a listed name");

    choose("diner");
    messages.queueAnswer(Answer::Yes);
    button(KeeperCommand::Delete)->click();
    expectListMatchesTheFiles("deleted");
    EXPECT_EQ(list()->findText("diner"), -1);
}

TEST_F(PasswordKeeperTest, ABlankNameIsRefusedBeforeAnyQuestion)
{
    store("Bank", "id", "pw");
    open();
    const QByteArray before = storedFiles();
    type(box(0), QStringLiteral("   "));
    type(box(1), QStringLiteral("id"));
    ASSERT_EQ(screen->EntryModified(), PasswordKeeper::Modified);

    EXPECT_FALSE(screen->save());

    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().title, "Save");
    EXPECT_TRUE(messages.last().text.contains("Please enter"))
        << messages.last().text.toStdString();
    EXPECT_EQ(storedFiles(), before);
    expectUnsaved({ "   ", "id", "", "" });
}

// --- faults ------------------------------------------------------------------

TEST_F(PasswordKeeperTest, ASaveOrDeleteInAReadOnlyFolderSaysWhyAndKeepsEverything)
{
    store("Bank", "id", "pw");
    open();
    choose("Bank");
    type(box(1), QStringLiteral("2"));
    const QByteArray before = storedFiles();
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.isEffective())
        GTEST_SKIP() << "cannot make a folder read-only here";

    const struct {
        const char* what;
        Answer answer;
    } saves[] = { { "replace", Answer::Yes }, { "add", Answer::No } };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.what);
        messages.clear();
        messages.queueAnswer(c.answer);
        EXPECT_FALSE(screen->save());
        EXPECT_EQ(messages.last().title, "Save");
        EXPECT_EQ(messages.last().icon, Icon::Critical);
        EXPECT_TRUE(messages.last().text.startsWith("The Password File could not be saved: "))
            << messages.last().text.toStdString();
        expectUnsaved({ "Bank", "id2", "pw", "" });
        EXPECT_EQ(listedNames(), QStringList({ "Bank" }));
        EXPECT_EQ(storedFiles(), before);
    }

    messages.clear();
    messages.queueAnswer(Answer::Yes);
    button(KeeperCommand::Delete)->click();
    EXPECT_EQ(messages.last().title, "Delete");
    EXPECT_EQ(messages.last().icon, Icon::Critical);
    EXPECT_EQ(shownBoxes(), QStringList({ "Bank", "id2", "pw", "" }));
    EXPECT_EQ(listedNames(), QStringList({ "Bank" }));
    EXPECT_EQ(storedFiles(), before);
}

TEST_F(PasswordKeeperTest, WhenAllTenThousandRecordsAreInUseANewEntryIsRefusedWithTheReason)
{
    const QByteArray inUse = PasswordRecord::ScrambleEntry("id", "pw", "", random).bytes();
    folder.write("Secfile2.fil", inUse.repeated(PasswordFiles::MaximumRecords));
    ASSERT_TRUE(files().WriteIndex({ item("One", 1) }));
    const QByteArray before = storedFiles();
    open();

    addEntry("Two");

    EXPECT_EQ(messages.last().icon, Icon::Critical);
    EXPECT_TRUE(messages.last().text.contains("10,000")) << messages.last().text.toStdString();
    expectUnsaved({ "Two", "id", "pw", "" });
    EXPECT_EQ(storedFiles(), before);
}

// --- deleting ----------------------------------------------------------------

TEST_F(PasswordKeeperTest, DeleteAsksWithNoAsDefaultAndYesFreesTheRecordForTheNextEntry)
{
    store("alpha", "", "");
    store("beta", "", "");
    store("gamma", "", "");
    open();
    choose("beta");
    type(box(1), QStringLiteral("edited"));

    const QByteArray before = storedFiles();
    messages.queueAnswer(Answer::No);
    button(KeeperCommand::Delete)->click();
    const MessageService::Message question = messages.last();
    EXPECT_EQ(question.text, "Do you really want to Delete this Password File?\nbeta");
    EXPECT_EQ(question.title, "Delete");
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, MessageService::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, Answer::No);
    EXPECT_EQ(storedFiles(), before);
    EXPECT_EQ(shownBoxes(), QStringList({ "beta", "edited", "", "" }));

    messages.queueAnswer(Answer::Yes);
    find<QToolBar>("Toolbar2")->actions().first()->trigger();
    EXPECT_EQ(folder.read("Secfile2.fil").mid(335, 335), QByteArray(335, ' '));
    EXPECT_EQ(listedNames(), QStringList({ "alpha", "gamma" }));
    EXPECT_EQ(shownBoxes(), QStringList({ "", "", "", "" }));
    EXPECT_EQ(screen->EntryModified(), 0);
    EXPECT_EQ(enabling(), AllDisabled);
    EXPECT_EQ(status(), "Password Keeper");

    addEntry("delta");
    EXPECT_EQ(
        files().LoadIndex(), QStringList({ item("alpha", 1), item("delta", 2), item("gamma", 3) }));
}

TEST_F(PasswordKeeperTest, DeleteWithNothingChosenSaysSoAndTouchesNoFile)
{
    store("alpha", "", "");
    open();
    const QByteArray before = storedFiles();

    const auto deleteWithNothingChosen = [&](const char* situation) {
        SCOPED_TRACE(situation);
        messages.clear();
        screen->deleteEntry();
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.last().text, "Currently no Existing Password File has been selected!");
        EXPECT_EQ(messages.last().title, "Delete");
        EXPECT_EQ(messages.last().icon, Icon::Information);
        EXPECT_EQ(storedFiles(), before);
    };
    deleteWithNothingChosen("at opening");
    choose("alpha");
    ASSERT_TRUE(dropDown());
    deleteWithNothingChosen("after the list was opened again");
}

// --- new entry, the list and leaving --------------------------------------------

TEST_F(PasswordKeeperTest, OpeningTheListWithUnsavedChangesAsksFirst)
{
    store("alpha", "id", "pw");
    open();
    choose("alpha");
    type(box(1), QStringLiteral("2"));

    messages.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(dropDown());
    EXPECT_EQ(messages.last().text,
        "Save new file or modifications made to an existing file before next action or "
        "before exiting?");
    EXPECT_EQ(messages.last().title, "Password Keeper Activities");
    EXPECT_EQ(messages.last().buttons, MessageService::Buttons::YesNoCancel);
    expectUnsaved({ "alpha", "id2", "pw", "" });
    EXPECT_EQ(screen->focusWidget(), box(0));

    // Yes saves, with the Save question of its own, then opens the list.
    messages.queueAnswer(Answer::Yes);
    messages.queueAnswer(Answer::Yes);
    EXPECT_TRUE(dropDown());
    EXPECT_EQ(files().loadEntry(item("alpha", 1))->signOn, "id2");
    EXPECT_EQ(shownBoxes(), QStringList({ "", "", "", "" }));

    // A save cancelled inside the Yes keeps the list closed.
    choose("alpha");
    type(box(1), QStringLiteral("3"));
    messages.queueAnswer(Answer::Yes);
    messages.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(dropDown());
    EXPECT_EQ(shownBoxes(), QStringList({ "alpha", "id23", "pw", "" }));

    messages.queueAnswer(Answer::No);
    EXPECT_TRUE(dropDown());
    EXPECT_EQ(files().loadEntry(item("alpha", 1))->signOn, "id2");
    EXPECT_EQ(enabling(), AllDisabled);
}

TEST_F(PasswordKeeperTest, ChoosingByKeyWithUnsavedChangesAsksFirst)
{
    store("alpha", "id", "pw");
    store("beta", "id", "pw");
    open();
    choose("alpha");
    type(box(1), QStringLiteral("2"));

    messages.queueAnswer(Answer::Cancel);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(shownBoxes(), QStringList({ "alpha", "id2", "pw", "" }));
    EXPECT_EQ(list()->currentText(), "alpha");

    messages.queueAnswer(Answer::No);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(shownBoxes(), QStringList({ "beta", "id", "pw", "" }));
}

TEST_F(PasswordKeeperTest, NewFileClearsTheBoxesAfterAskingAboutUnsavedChanges)
{
    store("alpha", "id", "pw");
    open();
    choose("alpha");
    type(box(1), QStringLiteral("2"));

    messages.queueAnswer(Answer::Cancel);
    action("mON")->trigger();
    EXPECT_EQ(shownBoxes(), QStringList({ "alpha", "id2", "pw", "" }));

    messages.queueAnswer(Answer::No);
    button(KeeperCommand::NewFile)->click();
    EXPECT_EQ(shownBoxes(), QStringList({ "", "", "", "" }));
    EXPECT_EQ(screen->focusWidget(), box(0));
    EXPECT_EQ(enabling(), AllDisabled);
    EXPECT_EQ(listedNames(), QStringList({ "alpha" }));
}

TEST_F(PasswordKeeperTest, LeavingTheListWithNoNameClearsOnlyWhatHoldsNothingUnsaved)
{
    open();
    type(box(1), QStringLiteral("typed first"));
    list()->setFocus();
    box(2)->setFocus();
    EXPECT_EQ(box(1)->text(), "typed first");
    EXPECT_EQ(enabling(), AllDisabled);
}

TEST_F(PasswordKeeperTest, ExitAndEscapeWithUnsavedChanges)
{
    store("alpha", "id", "pw");
    open();
    choose("alpha");
    type(box(1), QStringLiteral("2"));

    // Exit asks Yes/No/Cancel; Cancel stays.
    messages.queueAnswer(Answer::Cancel);
    button(KeeperCommand::Exit)->click();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(messages.last().buttons, MessageService::Buttons::YesNoCancel);

    // Escape asks Yes/No; a Yes whose save is cancelled stays open too.
    messages.clear();
    messages.queueAnswer(Answer::Yes);
    messages.queueAnswer(Answer::Cancel);
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(messages.messages().first().text,
        "Save new file or modifications made to an existing file before exiting?");
    EXPECT_EQ(messages.messages().first().buttons, MessageService::Buttons::YesNo);

    // No closes without saving; Escape reaches the screen from a box too.
    const QByteArray before = storedFiles();
    messages.queueAnswer(Answer::No);
    QTest::keyClick(box(2), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(storedFiles(), before);
    EXPECT_EQ(screen->EntryModified(), 0);
}

TEST_F(PasswordKeeperTest, EscapeInTheDroppedDownListClosesOnlyTheList)
{
    store("alpha", "", "");
    open();
    list()->showPopup();
    ASSERT_TRUE(list()->view()->isVisible());

    QTest::keyClick(list()->view(), Qt::Key_Escape);

    EXPECT_FALSE(list()->view()->isVisible());
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(PasswordKeeperTest, ExitWithYesSavesAndClosesWithoutASecondQuestion)
{
    store("alpha", "id", "pw");
    open();
    choose("alpha");
    type(box(1), QStringLiteral("2"));
    messages.queueAnswer(Answer::Yes);
    messages.queueAnswer(Answer::Yes);
    find<QToolBar>("Toolbar2")->actions().last()->trigger();

    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(messages.messages().size(), 2);
    EXPECT_EQ(files().loadEntry(item("alpha", 1))->signOn, "id2");
}

// --- typing ----------------------------------------------------------------------

TEST_F(PasswordKeeperTest, TypingMarksTheEntryChangedOnlyOnceANameIsThere)
{
    open();
    type(box(2), QStringLiteral("pw"));
    EXPECT_EQ(screen->EntryModified(), 0);
    EXPECT_EQ(enabling(), NothingChosen);

    type(box(0), QStringLiteral("Bank"));
    EXPECT_EQ(screen->EntryModified(), PasswordKeeper::Modified);
    EXPECT_EQ(enabling(), EntryShown);
    EXPECT_EQ(box(2)->text(), "pw");
}

TEST_F(PasswordKeeperTest, EnterIsIgnoredInAllFourBoxes)
{
    open();
    for (QWidget* target : { static_cast<QWidget*>(box(0)), static_cast<QWidget*>(box(1)),
             static_cast<QWidget*>(box(2)), static_cast<QWidget*>(commentBox()) }) {
        type(target, QStringLiteral("a"));
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        type(target, QStringLiteral("b"));
    }
    EXPECT_EQ(shownBoxes(), QStringList({ "ab", "ab", "ab", "ab" }));
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(PasswordKeeperTest, TheNameBoxRefusesQuotesAndControlCharactersTypedOrPasted)
{
    open();
    type(box(0), QStringLiteral("My \"bank\""));
    EXPECT_EQ(box(0)->text(), "My bank");

    QApplication::clipboard()->setText(QStringLiteral("\"x\"\ty\n"));
    box(0)->end(false);
    box(0)->paste();
    EXPECT_EQ(box(0)->text(), "My bankxy");
}

TEST_F(PasswordKeeperTest, AChangeMadeWithTheMouseMarksTheEntryChanged)
{
    store("Mail", "", "");
    open();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        { "paste into the sign-on box", [&] { box(1)->paste(); } },
        { "drop into the comment box",
            [&] { commentBox()->insertPlainText(QStringLiteral("dropped")); } },
    };
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.queueAnswer(Answer::No);
        choose("Mail");
        ASSERT_EQ(screen->EntryModified(), 0);
        c.change();
        EXPECT_EQ(screen->EntryModified(), PasswordKeeper::Modified);
    }
}

TEST_F(PasswordKeeperTest, TheFocusedBoxTurnsYellowAndGetsTheNormalColourBack)
{
    open();
    const QColor normal = find<QLineEdit>("Text2")->palette().color(QPalette::Base);
    for (QWidget* target : { static_cast<QWidget*>(box(0)), static_cast<QWidget*>(commentBox()) }) {
        SCOPED_TRACE(target->objectName().toStdString());
        target->setFocus();
        EXPECT_EQ(target->palette().color(QPalette::Base), QColor(255, 255, 0));
        button(KeeperCommand::Exit)->setFocus();
        EXPECT_EQ(target->palette().color(QPalette::Base), normal);
    }
}

// --- launch ---------------------------------------------------------------------

TEST_F(PasswordKeeperTest, LaunchIsOfferedForNamesThatLookLikeWebAddressesAndOpensOnlyWebAddresses)
{
    open();
    const struct {
        QString name;
        bool enabled;
        QString opened; // empty: refused
    } cases[] = {
        { "www.example.com", true, "http://www.example.com" },
        { "  WwW.example.com/a?b=1 ", true, "http://www.example.com/a?b=1" },
        { "www.example.com:8080/x", true, "http://www.example.com:8080/x" },
        { "HTTPS://example.com/a", true, "https://example.com/a" },
        { "http://x.org/a b", true, {} },
        { "C:\\www\\setup.exe", true, {} },
        { "file:///etc/www", true, {} },
        { "/usr/bin/www", true, {} },
        { "mailto:www@example.com", true, {} },
        { "httpd server", true, {} },
        { "Bank of the West", false, {} },
        { "my http page", false, {} },
        // A user name before the host hides where the address leads.
        { "https://www.bank.com@evil.example", true, {} },
        { "http://www.bank.com:login@evil.example/x", true, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        box(0)->clear();
        type(box(0), c.name);
        ASSERT_EQ(box(0)->text(), c.name);
        EXPECT_EQ(enabling().launch, c.enabled);
        if (!c.enabled)
            continue;
        messages.clear();
        const qsizetype openedBefore = dialogs.openedUrls().size();
        button(KeeperCommand::Launch)->click();
        if (c.opened.isEmpty()) {
            EXPECT_EQ(status(), "Password Keeper");
            EXPECT_EQ(dialogs.openedUrls().size(), openedBefore);
            ASSERT_EQ(messages.messages().size(), 1);
            EXPECT_TRUE(c.name.contains("evil.example")
                    ? messages.last().text.endsWith("hides where the address leads.\n"
                                                    "It would open evil.example.")
                    : messages.last().text.contains("is not a web address"))
                << messages.last().text.toStdString();
        } else {
            // The status says where the browser was sent.
            EXPECT_EQ(status(), "Launching Web Site: " + QUrl(c.opened).host());
            ASSERT_EQ(dialogs.openedUrls().size(), openedBefore + 1);
            EXPECT_EQ(dialogs.openedUrls().last(), c.opened);
            EXPECT_TRUE(messages.messages().isEmpty());
        }
    }
}

TEST_F(PasswordKeeperTest, ChoosingAnEntryAndClearingSetLaunchByTheName)
{
    store("www.bank.example", "", "");
    store("Library", "", "");
    open();
    choose("www.bank.example");
    EXPECT_TRUE(enabling().launch);
    find<QToolBar>("Toolbar2")->actions().at(2)->trigger();
    EXPECT_EQ(dialogs.openedUrls(), QStringList({ "http://www.bank.example" }));
    EXPECT_TRUE(messages.messages().isEmpty());

    // A desktop that cannot open it says so.
    dialogs.setOpensUrls(false);
    button(KeeperCommand::Launch)->click();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().text,
        "The web site http://www.bank.example could not be opened.\n"
        "Please check that a web browser is installed and set as the default.");

    choose("Library");
    EXPECT_FALSE(enabling().launch);
    choose("www.bank.example");
    ASSERT_TRUE(dropDown());
    EXPECT_FALSE(enabling().launch);
}

// --- activation, help and menus --------------------------------------------------

TEST_F(PasswordKeeperTest, ActivationFocusesExitAndEnablesTheNewFileButtonButNotItsMenuItem)
{
    store("alpha", "", "");
    open();
    addEntry("beta");
    ASSERT_EQ(enabling(), AllDisabled);

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(screen.get(), &activate);

    EXPECT_EQ(enabling(), NothingChosen);
    EXPECT_EQ(screen->focusWidget(), button(KeeperCommand::Exit));
}

TEST_F(PasswordKeeperTest, F1TheHelpMenuAndTheToolbarOpenTheKeepersHelpTopic)
{
    open();
    QTest::keyClick(screen.get(), Qt::Key_F1);
    action("mH")->trigger();
    qobject_cast<QToolButton*>(toolButton(4))->click();
    EXPECT_EQ(help.topics(), QList<int>({ 3015, 3015, 3015 }));
}

TEST_F(PasswordKeeperTest, ARightClickOnTheBackgroundOrACommandPopsUpTheOptionsMenu)
{
    store("www.example.com", "", "");
    open();
    choose("www.example.com");
    QMenu* options = find<QMenu>("mO");
    const auto rightClick = [](QWidget* target) {
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(target, &event);
    };
    for (const char* name : { "Background", "Image1", "Panel3D1", "Command1", "Command2",
             "Command3", "Command4", "Command5" }) {
        SCOPED_TRACE(name);
        rightClick(find(name));
        EXPECT_TRUE(options->isVisible());
        options->hide();
    }

    rightClick(button(KeeperCommand::Launch));
    EXPECT_FALSE(options->isVisible());

    // The boxes keep their own edit menu.
    withPopup([&] { rightClick(box(1)); }, [&](QMenu* menu) { EXPECT_NE(menu, options); });
    EXPECT_FALSE(options->isVisible());
}

TEST_F(PasswordKeeperTest, BackupAndRestoreAskAboutUnsavedChangesFirst)
{
    store("alpha", "id", "pw");
    open();
    choose("alpha");
    type(box(1), QStringLiteral("2"));
    for (const char* item : { "mUB", "mUR" }) {
        SCOPED_TRACE(item);
        bool opened = false;
        whenModalOpens<BackupScreen>("Backup1", [&](BackupScreen* backup) { opened = backup; });
        messages.clear();
        messages.queueAnswer(Answer::Cancel);
        action(item)->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened);
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.last().title, "Password Keeper Activities");
        expectUnsaved({ "alpha", "id2", "pw", "" });
    }

    std::optional<BackupKind> kind;
    whenModalOpens<BackupScreen>(
        "Backup1", [&](BackupScreen* opened) { kind = opened ? opened->kind() : kind; });
    messages.queueAnswer(Answer::Yes);
    messages.queueAnswer(Answer::Yes);
    action("mUB")->trigger();
    EXPECT_EQ(kind, BackupKind::PasswordBackup);
    EXPECT_EQ(files().loadEntry(item("alpha", 1))->signOn, "id2");
}

TEST_F(PasswordKeeperTest, ARestoreShowsTheRestoredEntriesAtOnce)
{
    TemporaryProgramFolder backup;
    {
        PasswordFiles saved(backup.folder(), &random);
        ASSERT_TRUE(saved.AddEntry({ "restored", "id", "pw", "" }).succeeded);
        QFile::rename(backup.filePath("Secfile2.fil"), backup.filePath("Secfile2.Fil"));
    }
    store("current", "id", "pw");
    open();
    choose("current");

    whenModalOpens<BackupScreen>("Backup1", [&](BackupScreen* opened) {
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->kind(), BackupKind::PasswordRestore);
        opened->findChild<FolderChooser*>("Dir1")->setPath(backup.path());
        // What the restore would lose comes first, in a message of its own.
        messages.queueAnswer(Answer::Ok);
        messages.queueAnswer(Answer::Yes);
        opened->findChild<QPushButton*>("SSCommand2")->click();
    });
    action("mUR")->trigger();

    EXPECT_EQ(listedNames(), QStringList({ "restored" }));
    EXPECT_EQ(shownBoxes(), QStringList({ "", "", "", "" }));
    EXPECT_EQ(enabling(), AllDisabled);
    choose("restored");
    EXPECT_EQ(shownBoxes(), QStringList({ "restored", "id", "pw", "" }));
}

// --- the clipboard -----------------------------------------------------------------

TEST_F(PasswordKeeperTest, ACopiedPasswordIsMarkedSecretAndLeavesTheClipboardAfterThirtySeconds)
{
    store("Bank", "id", "hunter2");
    open();
    choose("Bank");
    QClipboard* clipboard = QApplication::clipboard();

    box(2)->setFocus();
    box(2)->selectAll();
    QTest::keySequence(box(2), QKeySequence::Copy);
    ASSERT_EQ(clipboard->text(), "hunter2");
    EXPECT_EQ(clipboard->mimeData()->data("x-kde-passwordManagerHint"), "secret");
    clock.advance(std::chrono::seconds(29));
    EXPECT_EQ(clipboard->text(), "hunter2");
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(clipboard->text(), "");

    // Copied from the box's menu; something else copied meanwhile stays.
    box(2)->selectAll();
    withPopup(
        [&] {
            QContextMenuEvent event(
                QContextMenuEvent::Mouse, QPoint(2, 2), box(2)->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(box(2), &event);
        },
        [](QMenu* menu) {
            for (QAction* item : menu->actions()) {
                if (item->text().startsWith("&Copy"))
                    item->trigger();
            }
        });
    EXPECT_EQ(clipboard->text(), "hunter2");
    EXPECT_EQ(clipboard->mimeData()->data("x-kde-passwordManagerHint"), "secret");
    clipboard->setText(QStringLiteral("something else"));
    clock.advance(std::chrono::seconds(30));
    EXPECT_EQ(clipboard->text(), "something else");
}

TEST_F(PasswordKeeperTest, ACopiedPasswordStillOnTheClipboardLeavesItWhenTheProgramEnds)
{
    store("Bank", "id", "hunter2");
    open();
    choose("Bank");
    box(2)->setFocus();
    box(2)->selectAll();
    QTest::keySequence(box(2), QKeySequence::Copy);
    ASSERT_EQ(QApplication::clipboard()->text(), "hunter2");

    // The program's event loop ends well before the thirty seconds.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
    EXPECT_EQ(QApplication::clipboard()->text(), "");
}

} // namespace

// --- printing --------------------------------------------------------------

TEST_F(PasswordKeeperTest, PrintOptionsOpenInTimesNewRoman12AndStoreNothing)
{
    store("www.example.com", "ann.smith", "Tr0ub4dor&3", "The PIN is elsewhere.");
    // Over a coloured screen background the panel keeps the panel colour.
    state.ScreenBackground = BackgroundSetting::colour(BackgroundSetting::InitialScreenColour);
    open();
    choose("www.example.com");
    // The keeper prints in its name box's colour.
    EXPECT_EQ(state.PrintFontColour, box(0)->palette().color(QPalette::Text));
    button(KeeperCommand::PrintOptions)->click();
    auto* panel = find<PrintOptionsPanel>(QStringLiteral("SSPanel80"));
    ASSERT_TRUE(panel->printOptionsOpen());
    EXPECT_EQ(
        panel->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(status(), QStringLiteral("Print"));
    EXPECT_TRUE(find<QMenu>(QStringLiteral("mO"))->menuAction()->isEnabled());
    EXPECT_EQ(
        find<QLabel>(QStringLiteral("Panel3D80_0"))->text(), QStringLiteral("Times New Roman "));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Panel3D80_1"))->text(), QStringLiteral("12 "));
    const PrintDocument& report = panel->document();
    EXPECT_EQ(report.texts(0).mid(0, 4),
        (QStringList { "Password Keeper",
            "Web address, Location, Service,Card, etc.:    www.example.com",
            "Sign On ID, Login ID, User ID, etc.:  ann.smith",
            "Password, PIN No., Secret #, etc.:     Tr0ub4dor&3" }));
    EXPECT_TRUE(report.texts(0).contains(QStringLiteral("The PIN is elsewhere.")));

    // The font dialog's choice lays the report out again.
    PrintFont chosen;
    chosen.family = QStringLiteral("Arial");
    chosen.points = 10;
    chosen.bold = true;
    chosen.underline = true;
    chosen.colour = QColor(Qt::darkGreen);
    dialogs.queuePrintFont(chosen);
    button("SSCommand80_0")->click();
    const PrintText title = std::get<PrintText>(panel->document().page(0).first());
    EXPECT_EQ(title.font.pixelSize(), 240);
    EXPECT_EQ(title.font.family(), QStringLiteral("Arial"));

    // Closing only hides the panel: "Print" stays, nothing is stored.
    button("SSCommand80_2")->click();
    EXPECT_FALSE(panel->printOptionsOpen());
    EXPECT_EQ(status(), QStringLiteral("Print"));
    EXPECT_FALSE(folder.exists("GColor4.Fil"));

    // Reopening starts from Times New Roman 12, plain; underline and colour
    // keep the dialog's choice.
    button(KeeperCommand::PrintOptions)->click();
    const PrintText reopened = std::get<PrintText>(panel->document().page(0).first());
    EXPECT_EQ(reopened.font.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(reopened.font.pixelSize(), 280);
    EXPECT_FALSE(reopened.font.bold());
    EXPECT_TRUE(reopened.font.underline());
    EXPECT_EQ(reopened.colour, QColor(Qt::darkGreen));
}

TEST_F(PasswordKeeperTest, EscapeClosesThePrintOptionsBeforeTheScreen)
{
    store("www.example.com", "ann.smith", "pw");
    open();
    choose("www.example.com");
    button(KeeperCommand::PrintOptions)->click();
    auto* panel = find<PrintOptionsPanel>(QStringLiteral("SSPanel80"));
    action("mH")->trigger();
    EXPECT_EQ(help.topics(), QList<int> { PasswordKeeper::PrintOptionsHelpTopic });
    expectEscapeShrinksThenCloses(screen.get(), panel);
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(PasswordKeeperTest, TheEntrysPdfIsReadableByItsOwnerOnly)
{
    store("www.example.com", "ann.smith", "Tr0ub4dor&3", "The PIN is elsewhere.");
    open();
    choose("www.example.com");
    button(KeeperCommand::PrintOptions)->click();
    const QString path = folder.filePath("entry.pdf");
    dialogs.queueSaveFile(path);
    button("SSCommand80_5")->click();
    ASSERT_TRUE(QFile::exists(path)) << messages.last().text.toStdString();
    EXPECT_EQ(QFile::permissions(path)
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        0);
    const PdfInspection pdf(path);
    EXPECT_TRUE(pdf.find(0, QStringLiteral("Tr0ub4dor&3")));
    EXPECT_TRUE(pdf.find(0, QStringLiteral("The PIN is elsewhere.")));
}
