// What a publish decides before it sends anything: the address, the manifest, which files
// go and in what order. The sending itself is tested against real servers.
#include <gtest/gtest.h>

#include "publish/manifest.h"
#include "publish/site_files.h"
#include "publish/target.h"

namespace pairweb::publish {
namespace {

TEST(PublishTargetTest, AddressesAreReadOrRefusedWithAReason) {
    const struct {
        std::string url;
        bool plainAllowed;
        std::string shown;  // empty: refused
        Protocol protocol;
        std::string folder;
    } cases[] = {
        {"ftp://club@ftp.example.org/www/open/", false, "ftp://club@ftp.example.org/www/open/",
         Protocol::FtpTls, "/www/open/"},
        {"FTP://club@host:2121/www", true, "ftp://club@host:2121/www/", Protocol::PlainFtp,
         "/www/"},
        {"sftp://c%40b@[::1]:2222/~/www/K%C3%B6ln Open/", false,
         "sftp://c%40b@[::1]:2222/~/www/K%C3%B6ln%20Open/", Protocol::Sftp,
         "/~/www/K\xC3\xB6ln Open/"},
        {"sftp://club@host", false, "sftp://club@host/", Protocol::Sftp, "/"},
        {"ftp://host/www/", false, "", {}, ""},            // no user
        {"ftp://club:secret@host/", false, "", {}, ""},    // a password
        {"http://club@host/", false, "", {}, ""},          // another protocol
        {"ftp://club@host:99999/", false, "", {}, ""},     // no port
        {"ftp://club@ho st/", false, "", {}, ""},          // no host
        {"ftp://club@host/www/../etc/", false, "", {}, ""},
        {"ftp://club@host/a%0Ab/", false, "", {}, ""},     // a line break
        {"club@host/www/", false, "", {}, ""},
    };
    for (const auto& c : cases) {
        std::string problem;
        const std::optional<Target> t = parseTarget(c.url, c.plainAllowed, problem);
        if (c.shown.empty()) {
            EXPECT_FALSE(t) << c.url;
            EXPECT_FALSE(problem.empty()) << c.url;
            continue;
        }
        ASSERT_TRUE(t) << c.url << ": " << problem;
        EXPECT_EQ(t->shown(), c.shown);
        EXPECT_EQ(t->protocol, c.protocol) << c.url;
        EXPECT_EQ(t->folder, c.folder) << c.url;
    }
    std::string problem;
    const Target t = *parseTarget("ftp://club@host/www/", false, problem);
    EXPECT_EQ(t.url("pgn/K\xC3\xB6ln Open_round1.pgn"),
              "ftp://club@host/www/pgn/K%C3%B6ln%20Open_round1.pgn");
}

TEST(PublishManifestTest, RoundTripAndDamagedManifestsCountAsNone) {
    Manifest m;
    m.url = "sftp://club@host/~/www/";
    m.files["index.html"] = {120, std::string(64, 'a')};
    m.files["pgn/K\xC3\xB6ln Open_round1.pgn"] = {0, std::string(64, 'b')};
    const std::string text = manifestText(m);
    EXPECT_EQ(parseManifest(text), m);
    const std::string damaged[] = {
        "",
        text.substr(0, text.size() - 1),  // cut short
        "pairweb-published 2\nurl x\n",
        "pairweb-published 1\nurl x\n" + std::string(63, 'a') + " 1 a\n",
        "pairweb-published 1\nurl x\n" + std::string(64, 'a') + " 1x a\n",
        "pairweb-published 1\nurl x\n" + std::string(64, 'a') + " 1 \n",
    };
    for (const std::string& bad : damaged) EXPECT_FALSE(parseManifest(bad)) << bad;
}

TEST(PublishPlanTest, ChangedFilesGoAndTheServersRoundFilesOnlyWhenItLacksThem) {
    const auto file = [](std::string path, char digest) {
        return SiteFile{std::move(path), {}, {10, std::string(64, digest)}};
    };
    const std::vector<SiteFile> site = {
        file("contents.html", 'a'),       file("index.html", 'b'),
        file("m/index.html", 'c'),        file("m/version.txt", 'd'),
        file("pgn/open_round1.pgn", 'e'), file("pgn/open_round2_pgn.html", 'f'),
        file("pgn/ltpgnviewer.js", 'g'),  file("results_round1.html", 'h'),
        file("standings.html", 'i'),
    };
    Manifest last;
    for (const SiteFile& f : site) last.files[f.path] = f.state;
    last.files["results_round1.html"].sha256 = std::string(64, 'z');
    last.files["m/version.txt"].size = 11;

    const auto paths = [](const std::vector<SiteFile>& files) {
        std::vector<std::string> out;
        for (const SiteFile& f : files) out.push_back(f.path);
        return out;
    };
    // Only what changed, the server's round files it lacks, the phone pages' version last
    // among them and the index pages and the home page after everything else.
    EXPECT_EQ(paths(filesToUpload(site, last, false, {"open_round1.pgn"}, "index.html")),
              (std::vector<std::string>{"pgn/open_round2_pgn.html", "results_round1.html",
                                        "m/version.txt"}));
    EXPECT_EQ(paths(filesToUpload(site, last, true, {"open_round1.pgn", "open_round2_pgn.html"},
                                  "index.html")),
              (std::vector<std::string>{"m/index.html", "pgn/ltpgnviewer.js",
                                        "results_round1.html", "m/version.txt", "contents.html",
                                        "standings.html", "index.html"}));

    const std::pair<std::string_view, bool> owned[] = {
        {"pgn/round1.pgn", true},         {"pgn/K\xC3\xB6ln_round12_pgn.html", true},
        {"pgn/round.pgn", false},         {"pgn/ltpgnviewer.html", false},
        {"round1.pgn", false},            {"pgn/x/round1.pgn", false},
        {"pgn/round1.pgn.bak", false},    {"pgn/admin_password.php", false},
    };
    for (const auto& [path, expected] : owned) EXPECT_EQ(isServerOwned(path), expected) << path;
}

}  // namespace
}  // namespace pairweb::publish
