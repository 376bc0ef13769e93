/*
 * Runs the ad service as a command-line program until SIGINT or SIGTERM arrives. Most flags fill
 * the service's options directly, while the fault flags are gathered into a JSON object that
 * faultsFromJson() checks once all arguments are read. The stop signals are blocked before the
 * service starts its threads, and main then waits for one, stops the service and returns 0. The
 * address, port and certificate file go to standard output and errors to standard error.
 */
#include <algorithm>
#include <csignal>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AdService.h"

namespace {

const char* kHelp = R"(Usage: brasquel-adservice [options]

The game's demo ad service over HTTPS on this machine: the placement plan (/get_app_cliente), the
campaigns (/get_campanas_cliente) and the demo creatives (/creatives/NAME) from a data folder. It makes a
certificate authority and its own certificate at every start, writes the authority's certificate for the
clients, prints "port N" and "ca FILE" on standard output, and serves until it is sent SIGINT or SIGTERM.

  --help               this text
  --host ADDRESS       127.0.0.1 (default), localhost or ::1; nothing but this machine
  --port N             the port, 0 (default) for any free one
  --data DIR           folder of plan.json, campaigns.json and creatives/ (default: the game's assets/ads)
  --cert-dir DIR       where the authority's certificate ca-PORT.pem goes (default: the temp folder's
                       brasquel-adservice)
  --fault KIND         misbehave: none, status, empty, garbage, truncated, huge, drop, wrong-certificate,
                       redirect
  --delay S            wait S seconds (0 to 600) before every answer
  --status CODE        the HTTP status of the status fault, 400 to 599 (default 500)
  --location URL       where the redirect fault sends the client
  --fault-path PATH    only this path misbehaves (repeatable; default: every path)
  --demo JSON          the plan's "demo" object instead of the data folder's, e.g.
                       '{"Admob": {"fill": false}, "Velora": {"error": 3}}'
  --control            offer /control: GET it for the faults and the requests received, POST it a JSON
                       {"fault", "delay", "status", "location", "paths", "demo"} to change them while
                       it runs

Exit codes: 0 stopped by a signal, 1 could not start, 2 bad arguments.
)";

// Returns the exit code for bad arguments, so main can report and leave in one statement.
int usage(const std::string& why) {
    std::fprintf(stderr, "brasquel-adservice: %s (see --help)\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    adservice::AdServiceOptions options;
    options.dataDir = BRASQUEL_ADS_DIR;
    options.certDir = std::filesystem::temp_directory_path() / "brasquel-adservice";
    // Flags given by the user are the only keys set here, so faultsFromJson() supplies the
    // defaults for the rest. "paths" becomes an array at the first --fault-path and grows with
    // each further one.
    nlohmann::json faults = nlohmann::json::object();
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (flag == "--control") {
            options.control = true;
            continue;
        }
        // Looking the flag up before its value means a mistyped last argument is reported as
        // unknown, not as lacking a value. A new flag with a value needs both an entry here and a
        // branch below.
        static const char* const kValued[] = {"--host",  "--port",     "--data",       "--cert-dir", "--fault",
                                              "--delay", "--status",   "--location",   "--fault-path", "--demo"};
        if (std::find(std::begin(kValued), std::end(kValued), flag) == std::end(kValued))
            return usage("unknown argument \"" + flag + "\"");
        if (i + 1 >= argc || !*argv[i + 1]) return usage(flag + " needs a value");
        std::string value = argv[++i];
        if (flag == "--host") options.host = value;
        else if (flag == "--port") {
            char* end = nullptr;
            long n = std::strtol(value.c_str(), &end, 10);
            // A leftover character, as in "80x", leaves `end` short of the terminator. A number
            // too large for long is clamped by strtol and still fails the upper limit.
            if (*end || n < 0 || n > 65535) return usage("--port takes 0 to 65535, got \"" + value + "\"");
            options.port = static_cast<int>(n);
        } else if (flag == "--data") options.dataDir = value;
        else if (flag == "--cert-dir") options.certDir = value;
        else if (flag == "--fault") faults["fault"] = value;
        else if (flag == "--delay" || flag == "--status") {
            // Parsing as JSON keeps "0.5" a fraction and "503" an integer, a difference that
            // faultsFromJson() relies on for the status. Text such as "abc" gives a discarded
            // value, which is no number.
            auto n = nlohmann::json::parse(value, nullptr, false);
            if (!n.is_number()) return usage(flag + " takes a number, got \"" + value + "\"");
            // Dropping the two dashes gives the key that faultsFromJson() looks for: "--delay"
            // becomes "delay".
            faults[flag.substr(2)] = n;
        } else if (flag == "--location") faults["location"] = value;
        else if (flag == "--fault-path") faults["paths"].push_back(value);
        else if (flag == "--demo") {
            auto demo = nlohmann::json::parse(value, nullptr, false);
            // Text that does not parse is no object either, so this one test refuses both.
            if (!demo.is_object()) return usage("--demo takes a JSON object, got \"" + value + "\"");
            options.demo = demo;
        } else return usage("unknown argument \"" + flag + "\"");
    }
    std::string error;
    auto f = adservice::faultsFromJson(faults, error);
    if (!f) return usage(error);
    options.faults = *f;

    // The signals are waited for on this thread; the service's threads never see them.
    sigset_t stopSignals;
    // New threads inherit the signal mask, so the block has to be in place before start() creates
    // any. Otherwise a signal could reach one of them and end the process before stop() removes
    // the certificate file.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up in the middle of an answer makes the next write raise SIGPIPE, which
    // by default ends the process; ignored, it is just a failed write.
    std::signal(SIGPIPE, SIG_IGN);

    adservice::AdService service;
    if (!service.start(options, error)) {
        std::fprintf(stderr, "brasquel-adservice: %s\n", error.c_str());
        return 1;
    }
    std::printf("brasquel-adservice: serving %s from %s\n", service.url().c_str(), options.dataDir.c_str());
    std::printf("port %d\nca %s\n", service.port(), service.caFile().c_str());
    // Output to a pipe is held in a buffer, so without the flush a program waiting for the port
    // line would see nothing while main sleeps below.
    std::fflush(stdout);
    int signal = 0;
    // A signal that came during start() has stayed pending and is picked up here at once.
    sigwait(&stopSignals, &signal);
    service.stop();
    return 0;
}
