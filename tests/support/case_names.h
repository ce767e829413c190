// Names of parameterised cases: each case is named by what it tests, the
// same from run to run, so that a failing case can be named and run alone.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A case named by its name field.
struct CaseNameField {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return case_name(info.param.name);
    }

    // Text as a case name: each character other than a letter or a digit
    // becomes "_", as a test name allows no other.
    static std::string case_name(std::string text) {
        for (char& c : text)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return text;
    }
};
