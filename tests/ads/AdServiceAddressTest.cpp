#include <gtest/gtest.h>

#include "ads/AdServiceRequests.h"
#include "ads/AdServiceSettings.h"
#include "app/RunnerOptions.h"

namespace {

TEST(AdServiceAddress, HttpsAnywhereHttpOnlyOnThisMachine) {
    struct Case {
        const char* url;
        const char* refusal;  // "" when accepted
    } cases[] = {
        {"https://ads.brasquel.example", ""},
        {"https://ads.brasquel.example:8443/api/", ""},
        {"http://127.0.0.1:8080", ""},
        {"http://127.1.2.3", ""},
        {"http://localhost:9", ""},
        {"http://[::1]:9", ""},
        {"HTTPS://127.0.0.1:4443", ""},
        {"http://ads.brasquel.example", "plain http is only for this machine"},
        {"http://10.0.0.1:8080", "plain http is only for this machine"},
        {"http://127.0.0.1.example.com", "plain http is only for this machine"},
        {"http://localhost.example.com", "plain http is only for this machine"},
        {"ftp://127.0.0.1", "must begin with https://"},
        {"127.0.0.1:8080", "must begin with https://"},
        {"https://user:secret@ads.example", "user name or password"},
        {"https://ads.example/?x=1", "query or fragment"},
        {"https://ads example", "space"},
        {"https://", "no host"},
    };
    for (auto& c : cases) {
        std::string why = ads::checkAdServiceUrl(c.url);
        if (!*c.refusal) EXPECT_EQ(why, "") << c.url;
        else EXPECT_NE(why.find(c.refusal), std::string::npos) << c.url << ": " << why;
    }
}

TEST(AdServiceAddress, EveryQueryValueIsEscaped) {
    EXPECT_EQ(ads::planRequestPath(12, "1.2"), "/get_app_cliente?id=12&version=1.2&user=admin");
    EXPECT_EQ(ads::planRequestPath(12, "1 2&user=root=x"), "/get_app_cliente?id=12&version=1%202%26user%3Droot%3Dx&user=admin");
    EXPECT_EQ(ads::campaignsRequestPath("A R", "e&s", {"puzzle", "a=b c"}, 3, "1#"),
              "/get_campanas_cliente?pais=A%20R&idioma=e%26s&categorias[]=puzzle&categorias[]=a%3Db%20c"
              "&plataforma=Android&user=admin&id=3&version=1%23");
    EXPECT_EQ(ads::adServiceUrl("https://h:1/base/", "/get_app_cliente?id=1"), "https://h:1/base/get_app_cliente?id=1");
}

TEST(AdServiceAddress, RunnerTakesTheServiceAndItsCertificates) {
    auto parse = [](std::vector<const char*> args, std::string& error) {
        args.insert(args.begin(), "brasquel");
        return app::parseArgs(static_cast<int>(args.size()), args.data(), error);
    };
    std::string error;
    auto o = parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->adService, "none");  // nothing leaves the machine unless asked
    o = parse({"--ad-service", "https://127.0.0.1:4443", "--ad-ca", "/tmp/ca.pem"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->adService, "https://127.0.0.1:4443");
    EXPECT_EQ(o->adCa, "/tmp/ca.pem");
    EXPECT_TRUE(parse({"--ad-service", "demo"}, error));
    EXPECT_TRUE(parse({"--ad-service", "none"}, error));
    EXPECT_FALSE(parse({"--ad-service", "http://ads.example.com"}, error));
    EXPECT_NE(error.find("--ad-service"), std::string::npos);
    EXPECT_NE(error.find("plain http is only for this machine"), std::string::npos);
    EXPECT_FALSE(parse({"--ad-service"}, error));
    EXPECT_FALSE(parse({"--ad-ca", "--headless"}, error));
}

}  // namespace
