#include "CFakeDavServer.h"
#include "core/commands/CAddPersonalCommand.h"
#include "core/commands/CCommandGroup.h"
#include "core/commands/CDeletePersonalCommand.h"
#include "core/document/CAddressDoc.h"
#include "core/sync/CSyncEngine.h"
#include "core/sync/CSyncState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
const std::string ROOT_URL = std::string(CFakeDavServer::ROOT) + "/";

// A book of three persons synced once with the fake server's collection; each case then makes
// the server or the user hostile and syncs again. Whatever happens, no request may go to
// another host.
class CSyncHostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Aoki", "Baba", "Chiba"}) {
            CPersonalData* person = m_doc.NewPerson();
            person->SetText(EPersonText::Name, name);
            m_doc.ExecuteCommand(std::make_unique<CAddPersonalCommand>(person));
        }
        ASSERT_EQ("", Sync().error);
        m_before = m_state;
    }
    void TearDown() override { EXPECT_EQ(std::vector<std::string>{}, m_server.m_foreign); }

    CSyncReport Sync(const std::string& url = CFakeDavServer::COLLECTION, bool switching = false) {
        CCommandGroup changes;
        return CSyncEngine(m_doc, m_state, m_server).Run(url, changes, switching);
    }

    CAddressDoc m_doc;
    CSyncState m_state;
    CSyncState m_before;
    CFakeDavServer m_server;
};

// A server that points elsewhere: the sync stops, names both hosts and keeps its state.
struct CElsewhereCase {
    const char* name;
    std::string url;
    std::string host; // as the message names it
    std::function<void(CFakeDavServer&)> setUp;
};

class CSyncElsewhereTest : public CSyncHostileTest,
                           public ::testing::WithParamInterface<CElsewhereCase> {};

TEST_P(CSyncElsewhereTest, StopsAndNamesBothHosts) {
    GetParam().setUp(m_server);
    const CSyncReport report = Sync(GetParam().url, true);
    EXPECT_NE(std::string::npos, report.error.find(GetParam().host)) << report.error;
    EXPECT_NE(std::string::npos, report.error.find("dav.test")) << report.error;
    EXPECT_EQ(m_before, m_state);
}

const CElsewhereCase ELSEWHERE_CASES[] = {
    {"RedirectOfTheCollection", CFakeDavServer::COLLECTION, "other.test",
     [](CFakeDavServer& server) {
         server.m_redirects["/book/"] = "http://other.test/book/";
     }},
    {"RedirectOfTheRoot", ROOT_URL, "other.test",
     [](CFakeDavServer& server) {
         server.m_redirects["/"] = "https://other.test/";
     }},
    {"PrincipalOnAnotherHost", ROOT_URL, "other.test",
     [](CFakeDavServer& server) {
         server.m_strPrincipal = "http://other.test/p/";
     }},
    {"AddressBookOnAnotherHost", ROOT_URL, "other.test",
     [](CFakeDavServer& server) {
         server.m_books = {"//other.test/book/"};
     }},
    {"OtherPortIsAnotherOrigin", ROOT_URL, "dav.test:8080",
     [](CFakeDavServer& server) {
         server.m_books = {"http://dav.test:8080/book/"};
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, CSyncElsewhereTest, ::testing::ValuesIn(ELSEWHERE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CSyncHostileTest, HrefsOutsideTheCollectionAreCountedAndNeverTouched) {
    m_server.m_strayHrefs = {"http://other.test/x.vcf", "/dav/other/o1.vcf",
                             "/book/../other/o2.vcf", "/book/%2E%2E/other/o3.vcf",
                             "//other.test/book/y.vcf"};
    const CSyncReport report = Sync();
    EXPECT_EQ("", report.error);
    EXPECT_EQ(5u, report.outside);
    EXPECT_EQ(3u, m_doc.GetPersonList().size());
    m_doc.ExecuteCommand(std::make_unique<CDeletePersonalCommand>(m_doc.GetPersonList().front()));
    EXPECT_EQ(1u, Sync().deletedThere);
    for (const std::string& line : m_server.m_log)
        EXPECT_EQ(std::string::npos, line.find("other")) << line;
}

TEST_F(CSyncHostileTest, ARedirectWithinTheOriginIsFollowed) {
    m_server.m_redirects["/old/"] = "/book/";
    const CSyncReport report = Sync(ROOT_URL + "old/", true);
    EXPECT_EQ("", report.error);
    EXPECT_EQ(CFakeDavServer::COLLECTION, m_state.m_strCollection);
    EXPECT_EQ(0u, report.uploaded + report.downloaded); // matched by UID, nobody twice
}

TEST_F(CSyncHostileTest, HrefsSpelledAnotherWayAreTheSameCards) {
    for (auto& [uid, entry] : m_state.m_entries)
        entry.href = "/book/./%61%2e/.." + entry.href.substr(5);
    const CSyncReport report = Sync();
    EXPECT_EQ(0u, report.uploaded + report.downloaded + report.deletedHere + report.outside);
    EXPECT_EQ(3u, m_server.m_cards.size());
}

// A server that takes no write: every card is named as refused, and nothing says synced.
class CSyncRefusedTest : public CSyncHostileTest, public ::testing::WithParamInterface<int> {};

TEST_P(CSyncRefusedTest, EveryCardIsNamed) {
    const std::vector<CPersonalData*> persons(m_doc.GetPersonList().begin(),
                                              m_doc.GetPersonList().end());
    for (CPersonalData* person : persons) {
        m_doc.RemovePerson(person);
        person->SetText(EPersonText::Tel1, "1");
        m_doc.AddPerson(person);
    }
    m_server.m_nPutStatus = GetParam();
    const CSyncReport report = Sync();
    EXPECT_FALSE(report.IsComplete());
    EXPECT_EQ(3u, report.refused.size());
    EXPECT_EQ(0u, report.uploaded);
    EXPECT_EQ(GetParam() == 412 ? 6u : 3u, m_server.Count("PUT") - 3);
    EXPECT_EQ(std::string::npos, report.Text().find("同期しました"));
    EXPECT_NE(std::string::npos, report.Text().find("Baba"));
    EXPECT_EQ(m_before.m_entries, m_state.m_entries); // they go up next time
}

INSTANTIATE_TEST_SUITE_P(Status, CSyncRefusedTest, ::testing::Values(412, 403, 409, 507),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

TEST_F(CSyncHostileTest, TokensAndETagsWithControlCharactersSurviveTheStateFile) {
    m_server.m_strOdd = "\n\t\\x41\r\xC3\xA9";
    m_server.Write("/book/new.vcf", CFakeDavServer::Card("Dodo", "odd\tuid"));
    EXPECT_EQ(1u, Sync().downloaded);
    EXPECT_NE(std::string::npos, m_state.m_strToken.find('\n'));
    m_state = CSyncState::Parse(m_state.Encode());
    const std::size_t gets = m_server.Count("REPORT");
    const CSyncReport quiet = Sync();
    EXPECT_EQ(0u, quiet.uploaded + quiet.downloaded);
    EXPECT_EQ(gets + 1, m_server.Count("REPORT")); // the listing alone
    EXPECT_EQ(4u, m_state.m_entries.size());
}

TEST_F(CSyncHostileTest, AnotherUrlIsRefusedUntilTheUserSwitches) {
    m_server.m_books = {"/book/"};
    const std::size_t requests = m_server.m_log.size();
    const CSyncReport refused = Sync(ROOT_URL);
    EXPECT_EQ(ESyncRefusal::OtherCollection, refused.refusal);
    EXPECT_EQ(requests, m_server.m_log.size());
    EXPECT_EQ(m_before, m_state);
    const CSyncReport switched = Sync(ROOT_URL, true);
    EXPECT_EQ("", switched.error);
    EXPECT_EQ(ROOT_URL, m_state.m_strUrl);
    EXPECT_EQ(3u, m_server.m_cards.size());
    EXPECT_EQ(3u, m_doc.GetPersonList().size());
}

TEST_F(CSyncHostileTest, SeveralAddressBooksAreListedNotPicked) {
    m_server.m_books = {"/book/", "/big2/"};
    const CSyncReport report = Sync(ROOT_URL, true);
    EXPECT_EQ(ESyncRefusal::SeveralBooks, report.refusal);
    EXPECT_EQ((std::vector<std::string>{CFakeDavServer::COLLECTION, ROOT_URL + "big2/"}),
              report.collections);
    EXPECT_EQ(m_before, m_state);
}

TEST_F(CSyncHostileTest, AMistypedUrlKeepsTheState) {
    const CSyncReport report = Sync(ROOT_URL + "bok/", true);
    EXPECT_NE("", report.error);
    EXPECT_EQ(m_before, m_state);
}

TEST_F(CSyncHostileTest, APasswordInTheUrlIsNeverKept) {
    m_state = {};
    m_server.m_cards.clear();
    EXPECT_EQ("", Sync("http://alice:secret@dav.test/book/").error);
    EXPECT_EQ(std::string::npos, m_state.Encode().find("secret"));
    for (const std::string& line : m_server.m_log)
        EXPECT_EQ(std::string::npos, line.find("secret")) << line;
}
} // namespace
