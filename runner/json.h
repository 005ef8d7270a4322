// JSON text for the event log and the scene dump: escaped strings, numbers in their shortest exact
// form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// Builds one JSON document. Commas and (when pretty) line breaks come by themselves; a container
// opened as `inline` stays on one line, which keeps [x, y] pairs readable in a pretty dump.
class JsonWriter {
  public:
    explicit JsonWriter(bool pretty = false) : pretty_(pretty) {}

    JsonWriter& beginObject(bool inlined = false);
    JsonWriter& endObject();
    JsonWriter& beginArray(bool inlined = false);
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(double number);  // non-finite numbers become null
    JsonWriter& value(float number);
    JsonWriter& null();

    const std::string& text() const { return out_; }

  private:
    void beforeValue();
    void open(char bracket, bool inlined);
    void close(char bracket);

    struct Level {
        bool first = true;
        bool inlined = false;
    };
    bool pretty_;
    bool afterKey_ = false;
    std::vector<Level> levels_;
    std::string out_;
};

// The string as a quoted JSON string; bytes that are not UTF-8 become U+FFFD.
void appendJsonString(std::string& out, std::string_view text);
// The shortest text that reads back as the same number; a double that a float holds exactly is
// written as that float, so 1.2f comes out as 1.2. Non-finite numbers become null.
void appendJsonNumber(std::string& out, double number);
void appendJsonNumber(std::string& out, float number);

}  // namespace runner
