// Small file helpers for tests that write into a scratch folder of the build tree.
#pragma once

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pbm.h"  // shell_quoted

// A fresh, empty folder parent/name.
inline std::string fresh_folder(const std::string& parent, const std::string& name) {
    const std::string folder = parent + "/" + name;
    const std::string command =
        "rm -rf " + shell_quoted(folder) + " && mkdir -p " + shell_quoted(folder);
    return std::system(command.c_str()) == 0 ? folder : std::string();
}

// The names in a folder, without "." and "..", in no particular order.
inline std::vector<std::string> folder_entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    return names;
}

inline std::string file_contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The rest of the line of `output` after `words`, such as a command printed for the user to
// paste; empty when no line has them.
inline std::string rest_of_line_after(const std::string& output, const std::string& words) {
    const size_t start = output.find(words);
    if (start == std::string::npos) {
        return "";
    }
    const size_t from = start + words.size();
    return output.substr(from, output.find('\n', from) - from);
}

struct CommandRun {
    int status;  // the exit status; -1 for a crash or a sanitizer abort, never a program's own
    std::string output;
};

// Runs a shell command and collects its standard output.
inline CommandRun run_command(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char chunk[4096];
    size_t length;
    while (pipe && (length = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        output.append(chunk, length);
    }
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

struct ToolRun {
    int status;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs program with the arguments, each quoted for the shell, and collects both outputs;
// standard error goes through a file in scratch_folder named for this process, since tests
// run side by side in processes of their own.
inline ToolRun run_tool(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& scratch_folder) {
    const std::string errors_path = scratch_folder + "/tool_errors." + std::to_string(getpid());
    std::string command = shell_quoted(program);
    for (const std::string& argument : arguments) {
        command += " " + shell_quoted(argument);
    }
    const CommandRun run = run_command(command + " 2>" + shell_quoted(errors_path));
    return {run.status, run.output, file_contents(errors_path)};
}
