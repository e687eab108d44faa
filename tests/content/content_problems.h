#pragma once

// Which debug log lines report a problem of the scene's content: a component without one of its
// references ("PlayerController on 'Player': no cvm"), an animation or physics setting that could
// not be used, or a prefab that refused what it was given.

#include <string>
#include <string_view>
#include <vector>

inline bool IsContentProblem(std::string_view line) {
    const bool componentComplaint =
        line.find(" on '") != std::string_view::npos && line.find("': ") != std::string_view::npos;
    return componentComplaint || line.rfind("animation:", 0) == 0 || line.rfind("physics:", 0) == 0 ||
           line.find("prefab:") != std::string_view::npos;
}

inline std::vector<std::string> ContentProblems(const std::vector<std::string>& lines) {
    std::vector<std::string> problems;
    for (const std::string& line : lines)
        if (IsContentProblem(line)) problems.push_back(line);
    return problems;
}
