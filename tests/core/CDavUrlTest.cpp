#include "core/sync/CDavUrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const CDavUrl COLLECTION = *CDavUrl::Parse("http://Dav.Test:80/dav/ab/");

// An href as a server might write it, read against the collection: where it leads, and
// whether the sync may touch it.
struct CHrefCase {
    const char* name;
    const char* href;
    const char* url; // the canonical URL it names, "" when none
    bool inside;
};

class CDavUrlHrefTest : public ::testing::TestWithParam<CHrefCase> {};

TEST_P(CDavUrlHrefTest, ResolvesAndChecksContainment) {
    const std::optional<CDavUrl> url = CDavUrl::Resolve(COLLECTION, GetParam().href);
    EXPECT_EQ(GetParam().url, url ? url->ToString() : std::string());
    EXPECT_EQ(GetParam().inside, url && url->IsInside(COLLECTION));
}

const CHrefCase HREF_CASES[] = {
    {"AbsolutePath", "/dav/ab/1.vcf", "http://dav.test/dav/ab/1.vcf", true},
    {"Relative", "2.vcf", "http://dav.test/dav/ab/2.vcf", true},
    {"WholeUrl", "HTTP://DAV.test/dav/ab/3.vcf", "http://dav.test/dav/ab/3.vcf", true},
    {"EscapedUnreserved", "/dav/%61b/%7e4.vcf", "http://dav.test/dav/ab/~4.vcf", true},
    {"RawBytesEscaped", "/dav/ab/a b\xC3\xA9.vcf", "http://dav.test/dav/ab/a%20b%C3%A9.vcf", true},
    {"LowerCaseEscape", "/dav/ab/%c3%a9", "http://dav.test/dav/ab/%C3%A9", true},
    {"TheCollection", "/dav/ab", "http://dav.test/dav/ab", false},
    {"TheCollectionSlash", "/dav/ab/", "http://dav.test/dav/ab/", false},
    {"Sibling", "/dav/other/o1.vcf", "http://dav.test/dav/other/o1.vcf", false},
    {"PrefixOfName", "/dav/abc/1.vcf", "http://dav.test/dav/abc/1.vcf", false},
    {"DotDot", "/dav/ab/../other/o2.vcf", "http://dav.test/dav/other/o2.vcf", false},
    {"EscapedDotDot", "/dav/ab/%2E%2e/o3.vcf", "http://dav.test/dav/o3.vcf", false},
    {"EscapedSlashStays", "/dav/ab%2F1.vcf", "http://dav.test/dav/ab%2F1.vcf", false},
    {"OtherHost", "http://other.test/dav/ab/1.vcf", "http://other.test/dav/ab/1.vcf", false},
    {"NetworkPath", "//other.test/dav/ab/1.vcf", "http://other.test/dav/ab/1.vcf", false},
    {"OtherPort", "http://dav.test:8080/dav/ab/1.vcf", "http://dav.test:8080/dav/ab/1.vcf", false},
    {"OtherScheme", "https://dav.test/dav/ab/1.vcf", "https://dav.test/dav/ab/1.vcf", false},
    {"UserInfoDropped", "http://eve@dav.test/dav/ab/5.vcf", "http://dav.test/dav/ab/5.vcf", true},
    {"NoHttp", "ftp://dav.test/dav/ab/1.vcf", "", false},
};

INSTANTIATE_TEST_SUITE_P(Hrefs, CDavUrlHrefTest, ::testing::ValuesIn(HREF_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CDavUrlTest, CredentialsAreTakenApartAndNeverShown) {
    const std::optional<CDavUrl> url = CDavUrl::Parse("https://al%40ce:p%3Ass@host:8443/b/");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->HasPassword());
    EXPECT_EQ("al@ce", url->User());
    EXPECT_EQ("p:ss", url->Password());
    EXPECT_EQ("https://host:8443/b/", url->ToString());
    EXPECT_EQ("https://host/", CDavUrl::Safe("https://u:secret@host:443"));
    EXPECT_EQ("nonsense://host/", CDavUrl::Safe("nonsense://u:secret@host/"));
}
} // namespace
