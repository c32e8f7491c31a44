#include "core/app/CSyncCommands.h"

#include "CBookFixture.h"
#include "CFakeDavServer.h"
#include "CScriptedSyncDialogs.h"
#include "CTempFolder.h"
#include "core/app/CFileController.h"
#include "core/settings/CProfile.h"
#include "core/settings/CRecentFileList.h"
#include "core/sync/CSyncState.h"
#include "core/ui/CommandIds.h"

namespace {
class CSyncCommandsTest : public CBookFixture {
protected:
    void SetUp() override {
        CBookFixture::SetUp();
        m_dialogs.m_answer = [](CSyncLogin& login) {
            if (login.url.empty()) {
                login.url = CFakeDavServer::COLLECTION;
                login.user = "alice";
                login.password = "secret";
            }
            return true;
        };
    }

    std::string Book() const { return (m_folder / "book.adr").string(); }

    CTempFolder m_folder;
    CFakeDavServer m_server;
    CScriptedSyncDialogs m_dialogs{m_server};
    CRecentFileList m_recent;
    CFileController m_files{m_doc, m_ui, m_recent};
    CProfile m_profile{m_folder / "tarnvale.ini"};
    CSyncCommands m_sync{m_doc, m_ui, m_files, m_dialogs, &m_profile};
};

TEST_F(CSyncCommandsTest, SyncIsOneUndoStepAndTheBookIsSavedWithItsState) {
    AddPerson("Aoki");
    m_server.Write("/book/b.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Baba\r\nCATEGORIES:Club\r\n"
                                  "UID:11111111-2222-4333-8444-555555555555\r\nEND:VCARD\r\n");
    m_ui.m_saveFileNames = {Book()};
    m_ui.m_answers = {EMessageResult::Ok};
    m_sync.OnCommand(ID_SYNC);
    EXPECT_EQ(2u, m_server.m_cards.size());
    EXPECT_EQ(NamesOf(m_doc.GetPersonList()), (std::vector<std::string>{"Aoki", "Baba"}));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Aoki", "Baba"}));
    EXPECT_FALSE(m_doc.IsModified());
    CSyncState state;
    ASSERT_TRUE(CSyncState::Load(Book(), state).ok);
    EXPECT_EQ(2u, state.m_entries.size());
    ASSERT_EQ(1u, m_ui.m_asked.size());
    EXPECT_NE(std::string::npos, m_ui.m_asked[0].find("送信 1 件、受信 1 件"));

    EXPECT_EQ(m_doc.GetUndoMenuText(), "元に戻す(&U) － サーバーと同期\tCtrl+Z");
    m_doc.OnEditUndo();
    EXPECT_EQ(NamesOf(m_doc.GetPersonList()), (std::vector<std::string>{"Aoki"}));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Aoki"}));
    EXPECT_TRUE(m_doc.GetGroupList().empty()); // the group the sync made goes with it
}

TEST_F(CSyncCommandsTest, UrlAndUserAreRememberedPerBookAndThePasswordForTheSession) {
    m_ui.m_saveFileNames = {Book()};
    m_ui.m_answers = {EMessageResult::Ok, EMessageResult::Ok};
    m_sync.OnCommand(ID_SYNC);
    m_sync.OnCommand(ID_SYNC);
    ASSERT_EQ(2u, m_dialogs.m_asked.size());
    EXPECT_EQ(CFakeDavServer::COLLECTION, m_dialogs.m_asked[1].url);
    EXPECT_EQ("alice", m_dialogs.m_asked[1].user);
    EXPECT_EQ("secret", m_dialogs.m_asked[1].password);
    EXPECT_EQ(std::string::npos, m_profile.GetContents().find("secret"));

    // Another session of the window: the settings remain, the password is asked again.
    CSyncCommands later{m_doc, m_ui, m_files, m_dialogs, &m_profile};
    m_dialogs.m_answer = [](CSyncLogin&) {
        return false;
    };
    later.OnCommand(ID_SYNC);
    EXPECT_EQ("alice", m_dialogs.m_asked[2].user);
    EXPECT_EQ("", m_dialogs.m_asked[2].password);
}

TEST_F(CSyncCommandsTest, APasswordInTheUrlServesTheSessionAndIsStoredNowhere) {
    m_dialogs.m_answer = [](CSyncLogin& login) {
        login.url = "http://alice:secret@dav.test/book/";
        return true;
    };
    m_ui.m_saveFileNames = {Book()};
    m_ui.m_answers = {EMessageResult::Ok};
    m_sync.OnCommand(ID_SYNC);
    ASSERT_EQ(1u, m_dialogs.m_clientLogins.size());
    EXPECT_EQ("alice", m_dialogs.m_clientLogins[0].user);
    EXPECT_EQ("secret", m_dialogs.m_clientLogins[0].password);
    EXPECT_EQ(CFakeDavServer::COLLECTION, m_dialogs.m_clientLogins[0].url);
    EXPECT_EQ(std::string::npos, m_profile.GetContents().find("secret"));
    CSyncState state;
    ASSERT_TRUE(CSyncState::Load(Book(), state).ok);
    EXPECT_EQ(std::string::npos, state.Encode().find("secret"));
}

TEST_F(CSyncCommandsTest, SeveralAddressBooksAreOfferedAndTheChosenOneSynced) {
    m_server.m_books = {"/book/", "/big2/"};
    m_dialogs.m_answer = [](CSyncLogin& login) {
        login.url = std::string(CFakeDavServer::ROOT) + "/";
        return true;
    };
    m_dialogs.m_chosen = CFakeDavServer::COLLECTION;
    AddPerson("Aoki");
    m_ui.m_saveFileNames = {Book()};
    m_ui.m_answers = {EMessageResult::Ok};
    m_sync.OnCommand(ID_SYNC);
    EXPECT_EQ(2u, m_dialogs.m_offered.size());
    EXPECT_EQ(1u, m_server.m_cards.size());
    CSyncState state;
    ASSERT_TRUE(CSyncState::Load(Book(), state).ok);
    EXPECT_EQ(CFakeDavServer::COLLECTION, state.m_strCollection);
}

// A book synced with the collection, then given the server's root: the user is asked first.
class CSyncSwitchTest : public CSyncCommandsTest,
                        public ::testing::WithParamInterface<EMessageResult> {};

TEST_P(CSyncSwitchTest, AnotherCollectionIsAQuestion) {
    AddPerson("Aoki");
    m_ui.m_saveFileNames = {Book()};
    m_ui.m_answers = {EMessageResult::Ok};
    m_sync.OnCommand(ID_SYNC);
    CSyncState before;
    ASSERT_TRUE(CSyncState::Load(Book(), before).ok);
    m_dialogs.m_answer = [](CSyncLogin& login) {
        login.url = std::string(CFakeDavServer::ROOT) + "/";
        return true;
    };
    const std::size_t requests = m_server.m_log.size();
    m_ui.m_answers = {GetParam(), EMessageResult::Ok};
    m_sync.OnCommand(ID_SYNC);
    CSyncState after;
    ASSERT_TRUE(CSyncState::Load(Book(), after).ok);
    const bool yes = GetParam() == EMessageResult::Yes;
    EXPECT_EQ(yes, after.m_strUrl != before.m_strUrl);
    EXPECT_EQ(yes, m_server.m_log.size() > requests);
    EXPECT_EQ(1u, m_server.m_cards.size());
    EXPECT_EQ(1u, m_doc.GetPersonList().size());
}

INSTANTIATE_TEST_SUITE_P(Answers, CSyncSwitchTest,
                         ::testing::Values(EMessageResult::Yes, EMessageResult::No),
                         [](const auto& info) {
                             return info.param == EMessageResult::Yes ? "Yes" : "No";
                         });

// A wrong password says so, in the program's words, and is asked again; the sync then runs.
TEST_F(CSyncCommandsTest, AWrongPasswordIsAskedAgain) {
    AddPerson("Aoki");
    m_server.m_beforeRequest = [this](const CHttpRequest&) {
        if (m_dialogs.m_clientLogins.back().password != "right")
            m_server.FailAt(1, {401, {}, {}, {}, {}});
    };
    m_dialogs.m_answer = [](CSyncLogin& login) {
        login.url = CFakeDavServer::COLLECTION;
        login.password = login.password.empty() && login.user == "alice" ? "right" : "wrong";
        login.user = "alice";
        return true;
    };
    m_ui.m_saveFileNames = {Book()};
    m_ui.m_answers = {EMessageResult::Ok, EMessageResult::Ok};
    m_sync.OnCommand(ID_SYNC);
    ASSERT_EQ(2u, m_dialogs.m_asked.size());
    EXPECT_EQ("", m_dialogs.m_asked[1].password); // retyped, not offered again
    ASSERT_EQ(2u, m_ui.m_asked.size());
    EXPECT_NE(std::string::npos, m_ui.m_asked[0].find("パスワードを確かめて"));
    EXPECT_EQ(std::string::npos, m_ui.m_asked[0].find("続きを行います"));
    EXPECT_NE(std::string::npos, m_ui.m_asked[1].find("送信 1 件"));
}

TEST_F(CSyncCommandsTest, RefusedCardsAreAWarningNotASuccess) {
    AddPerson("Aoki");
    m_server.m_nPutStatus = 507;
    m_ui.m_saveFileNames = {Book()};
    m_ui.m_answers = {EMessageResult::Ok};
    m_sync.OnCommand(ID_SYNC);
    ASSERT_EQ(1u, m_ui.m_asked.size());
    EXPECT_EQ(std::string::npos, m_ui.m_asked[0].find("同期しました"));
    EXPECT_NE(std::string::npos, m_ui.m_asked[0].find("Aoki"));
}
} // namespace
