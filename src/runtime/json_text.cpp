/*
 * Runs nlohmann's SAX parser over the text with a handler that builds the json root and reports
 * errors by returning false instead of throwing. The handler forwards each event to the library's
 * builder and steps in only at parse_error, to keep the message. parseJsonText then returns either
 * the finished root or that message with its library prefix cut off.
 */
#include "runtime/json_text.hpp"

#include <utility>

namespace runtime {

namespace {

using nlohmann::json;

// The library's document builder with exceptions off, plus the message of the first error.
class DocumentBuilder {
public:
    explicit DocumentBuilder(json& root) : builder_(root, false) {}

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(json::string_t& value) { return builder_.string(value); }
    bool binary(json::binary_t& value) { return builder_.binary(value); }
    bool start_object(std::size_t size) { return builder_.start_object(size); }
    bool key(json::string_t& value) { return builder_.key(value); }
    bool end_object() { return builder_.end_object(); }
    bool start_array(std::size_t size) { return builder_.start_array(size); }
    bool end_array() { return builder_.end_array(); }

    template <class Error>
    bool parse_error(std::size_t position, const std::string& token, const Error& error) {
        // Error is a template parameter because the parser passes different exception types here,
        // such as out_of_range for a number that overflows.
        if (problem_.empty()) problem_ = error.what();
        return builder_.parse_error(position, token, error);
    }

    std::string takeProblem() { return std::move(problem_); }

private:
    nlohmann::detail::json_sax_dom_parser<json> builder_;
    std::string problem_;
};

}  // namespace

JsonTextResult parseJsonText(std::string_view text) {
    json root;
    DocumentBuilder builder(root);
    // On failure root may hold a half-built document, so it is dropped and value stays empty.
    if (json::sax_parse(text.begin(), text.end(), &builder)) return {std::move(root), {}};
    std::string why = builder.takeProblem();
    if (const auto end = why.find("] ");
        why.starts_with("[json.exception.") && end != std::string::npos)
        why.erase(0, end + 2);
    // A failed parse thus never comes back with an empty problem.
    if (why.empty()) why = "unreadable";
    return {std::nullopt, std::move(why)};
}

}  // namespace runtime
