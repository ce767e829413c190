// Expected print lines built from texts at columns, as the pages place them.
#pragma once

#include <string>
#include <utility>
#include <vector>

inline std::string line_of(const std::vector<std::pair<int, std::string>>& texts) {
    std::string line;
    for (const auto& [column, text] : texts) {
        if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
        line.replace(column, text.size(), text);
    }
    return line;
}
