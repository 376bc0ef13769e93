#pragma once
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace apptest {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs a shell command line, standard error into the output.
inline RunResult runCommand(const std::string& command) {
    std::string cmd = command + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs the built game with arguments (already shell-quoted where needed), and environment
// settings "NAME=value ..." before it when given.
inline RunResult runGame(const std::string& args, const std::string& env = {}) {
    return runCommand((env.empty() ? std::string() : "env " + env + " ") + "'" + BRASQUEL_EXE + "' " + args);
}

inline nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace apptest
