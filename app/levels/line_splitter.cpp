/*
 * Gathers written characters into lines; single characters and blocks both go through xsputn.
 */
#include "levels/line_splitter.h"

LineSplitter::int_type LineSplitter::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char letter = traits_type::to_char_type(c);
    xsputn(&letter, 1);
    return c;
}

std::streamsize LineSplitter::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) {
        if (text[i] != '\n') {
            pending_.push_back(text[i]);
            continue;
        }
        // The listener gets a view into pending_, which is cleared next, so it must copy what it
        // keeps.
        onLine_(pending_);
        pending_.clear();
    }
    return count;
}
