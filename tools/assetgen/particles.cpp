// The particle effects: one property list per effect and a small white picture per particle kind
// (the files tint them).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <variant>
#include <vector>

#include "effects.h"

namespace assetgen {

namespace {

// Written by plist() as an array of four reals in the order r, g, b, a, each channel from 0 to 1.
struct Color4 {
    double r, g, b, a;
};
using Value = std::variant<double, int, bool, std::string, Color4>;
// The C++ type of the value picks the element that plist() writes: 4.0 becomes a real, 40 an
// integer, true a boolean. Dropping the ".0" from a number in the table therefore changes the type
// in the file. The name is written without escaping, so it must not contain XML's special
// characters.
struct Key {
    const char* name;
    Value value;
};

// `file` is the name writeParticleFile() looks up, and the keys go out in the order they are
// listed.
struct Effect {
    const char* file;
    std::vector<Key> keys;
};

// Background bubbles drift up for ever, born over a tall band because the title emits them from
// the bottom edge and the dress-up room from the middle; every burst has a finite duration, so
// its emitter ends and gives its particles back instead of piling up in the layer.
const std::vector<Effect>& effects() {
    // Built on the first call and shared afterwards. Each maxParticles has room for what its
    // effect emits: bubbles at 4 a second living up to 8 + 2 seconds make 40, and for a burst
    // emissionRate * duration stays within it, as in dress_change_part.plist with 130 * 0.6 = 78
    // of 80. Raise the rate, the duration or the bubbles' life and the limit has to follow. Every
    // endColor has alpha 0, so particles fade out rather than vanish. A texture named here also
    // needs an entry in makeParticleTexture().
    static const std::vector<Effect> kEffects = {
        {"Bubble_BG_Part.plist",
         {{"texture", std::string("particle_bubble.png")},
          {"duration", -1.0},
          {"maxParticles", 40},
          {"emissionRate", 4.0},
          {"life", 8.0},
          {"lifeVariance", 2.0},
          {"startSize", 40.0},
          {"startSizeVariance", 20.0},
          {"endSize", 56.0},
          {"startColor", Color4{1, 1, 1, 0.7}},
          {"startColorVariance", Color4{0, 0.1, 0.1, 0.1}},
          {"endColor", Color4{1, 1, 1, 0}},
          {"speed", 70.0},
          {"speedVariance", 25.0},
          {"angle", 90.0},
          {"angleVariance", 12.0},
          {"sourceVarianceX", 384.0},
          {"sourceVarianceY", 260.0},
          {"movement", std::string("free")}}},
        {"cleanParticles_small.plist",
         {{"texture", std::string("particle_sparkle.png")},
          {"duration", 0.4},
          {"maxParticles", 30},
          {"emissionRate", 70.0},
          {"life", 0.8},
          {"lifeVariance", 0.2},
          {"startSize", 26.0},
          {"startSizeVariance", 8.0},
          {"endSize", 4.0},
          {"startColor", Color4{1, 1, 1, 1}},
          {"startColorVariance", Color4{0, 0.2, 0.2, 0}},
          {"endColor", Color4{1, 0.8, 1, 0}},
          {"speed", 110.0},
          {"speedVariance", 40.0},
          {"angle", 90.0},
          {"angleVariance", 180.0},
          {"spin", 180.0},
          {"spinVariance", 90.0},
          {"blendAdditive", true}}},
        {"Star_Flow.plist",
         {{"texture", std::string("particle_star.png")},
          {"duration", 1.0},
          {"maxParticles", 60},
          {"emissionRate", 60.0},
          {"life", 0.6},
          {"lifeVariance", 0.2},
          {"startSize", 30.0},
          {"startSizeVariance", 10.0},
          {"endSize", 6.0},
          {"startColor", Color4{1, 0.9, 0.3, 1}},
          {"startColorVariance", Color4{0, 0.1, 0.3, 0}},
          {"endColor", Color4{1, 0.5, 0.9, 0}},
          {"speed", 40.0},
          {"speedVariance", 20.0},
          {"angle", 90.0},
          {"angleVariance", 180.0},
          {"spin", 200.0},
          {"spinVariance", 100.0},
          {"movement", std::string("free")},
          {"blendAdditive", true}}},
        {"Hair_partical.plist",
         {{"texture", std::string("particle_heart.png")},
          {"duration", 0.5},
          {"maxParticles", 30},
          {"emissionRate", 50.0},
          {"life", 1.2},
          {"lifeVariance", 0.3},
          {"startSize", 30.0},
          {"startSizeVariance", 10.0},
          {"endSize", 10.0},
          {"startColor", Color4{1, 0.45, 0.7, 1}},
          {"startColorVariance", Color4{0, 0.2, 0.2, 0}},
          {"endColor", Color4{1, 0.7, 0.9, 0}},
          {"speed", 120.0},
          {"speedVariance", 40.0},
          {"angle", 90.0},
          {"angleVariance", 70.0},
          {"gravityY", -120.0},
          {"sourceVarianceX", 60.0},
          {"sourceVarianceY", 20.0}}},
        {"dress_change_part.plist",
         {{"texture", std::string("particle_star.png")},
          {"duration", 0.6},
          {"maxParticles", 80},
          {"emissionRate", 130.0},
          {"life", 1.0},
          {"lifeVariance", 0.3},
          {"startSize", 34.0},
          {"startSizeVariance", 12.0},
          {"endSize", 8.0},
          {"startColor", Color4{0.9, 0.6, 1, 1}},
          {"startColorVariance", Color4{0.1, 0.3, 0, 0}},
          {"endColor", Color4{1, 1, 1, 0}},
          {"speed", 160.0},
          {"speedVariance", 60.0},
          {"angle", 90.0},
          {"angleVariance", 180.0},
          {"spin", 120.0},
          {"spinVariance", 60.0},
          {"sourceVarianceX", 120.0},
          {"sourceVarianceY", 90.0},
          {"blendAdditive", true}}},
        {"star_blue.plist",
         {{"texture", std::string("particle_star.png")},
          {"duration", 0.4},
          {"maxParticles", 30},
          {"emissionRate", 70.0},
          {"life", 0.9},
          {"lifeVariance", 0.2},
          {"startSize", 28.0},
          {"startSizeVariance", 8.0},
          {"endSize", 6.0},
          {"startColor", Color4{0.4, 0.7, 1, 1}},
          {"startColorVariance", Color4{0.1, 0.1, 0, 0}},
          {"endColor", Color4{0.8, 0.95, 1, 0}},
          {"speed", 90.0},
          {"speedVariance", 30.0},
          {"angle", 90.0},
          {"angleVariance", 180.0},
          {"spin", 160.0},
          {"blendAdditive", true}}},
        {"star_earring.plist",
         {{"texture", std::string("particle_sparkle.png")},
          {"duration", 0.35},
          {"maxParticles", 20},
          {"emissionRate", 55.0},
          {"life", 0.8},
          {"lifeVariance", 0.2},
          {"startSize", 24.0},
          {"startSizeVariance", 8.0},
          {"endSize", 4.0},
          {"startColor", Color4{1, 0.9, 0.45, 1}},
          {"startColorVariance", Color4{0, 0.1, 0.2, 0}},
          {"endColor", Color4{1, 1, 0.8, 0}},
          {"speed", 70.0},
          {"speedVariance", 25.0},
          {"angle", 90.0},
          {"angleVariance", 180.0},
          {"spin", 240.0},
          {"blendAdditive", true}}},
        {"Clean_Stars_1.plist",
         {{"texture", std::string("particle_flower.png")},
          {"duration", 0.5},
          {"maxParticles", 40},
          {"emissionRate", 80.0},
          {"life", 1.0},
          {"lifeVariance", 0.3},
          {"startSize", 30.0},
          {"startSizeVariance", 10.0},
          {"endSize", 10.0},
          {"startColor", Color4{1, 0.75, 0.3, 1}},
          {"startColorVariance", Color4{0, 0.25, 0.5, 0}},
          {"endColor", Color4{1, 1, 1, 0}},
          {"speed", 120.0},
          {"speedVariance", 40.0},
          {"angle", 90.0},
          {"angleVariance", 180.0},
          {"gravityY", -80.0},
          {"spin", 90.0},
          {"spinVariance", 90.0},
          {"sourceVarianceX", 30.0},
          {"sourceVarianceY", 20.0}}},
    };
    return kEffects;
}

std::string number(double v) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros, so 70.0 is written as 70 and 0.35
    // as 0.35. The decimal sign follows the C locale, so the program has to stay in one that uses
    // a point.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Works on one input character at a time, so the ampersand of an entity it has just added is not
// escaped again. Quotes pass through unchanged, which is enough for text between tags but not for
// an attribute.
std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string plist(const Effect& e) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (const Key& k : e.keys) {
        out << "  <key>" << k.name << "</key>\n  ";
        // get_if gives null unless the variant holds exactly that type, so one branch runs for
        // each key and an int is not mistaken for a double.
        if (const auto* d = std::get_if<double>(&k.value)) {
            out << "<real>" << number(*d) << "</real>\n";
        } else if (const auto* i = std::get_if<int>(&k.value)) {
            out << "<integer>" << *i << "</integer>\n";
        } else if (const auto* b = std::get_if<bool>(&k.value)) {
            out << (*b ? "<true/>" : "<false/>") << "\n";
        } else if (const auto* s = std::get_if<std::string>(&k.value)) {
            out << "<string>" << xmlEscaped(*s) << "</string>\n";
        } else {
            // Only Color4 is left at this point. A sixth type added to Value without its own
            // branch above would make this std::get throw.
            const Color4& c = std::get<Color4>(k.value);
            out << "<array>";
            for (double v : {c.r, c.g, c.b, c.a}) out << "<real>" << number(v) << "</real>";
            out << "</array>\n";
        }
    }
    out << "</dict>\n</plist>\n";
    return out.str();
}

// A soft white particle: shapes on a 64 x 64 canvas with a faint glow.
void glow(cairo_t* cr) {
    // The glow is at half strength up to radius 4 and fades to nothing at radius 31, one pixel
    // short of the canvas edge, so no square border shows. Beyond that the last, fully transparent
    // stop continues.
    cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 4, 32, 32, 31);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// Looks the effect up by its exact file name and writes its property list to `path`. `error` is
// set only on failure; on success it keeps what it held before.
bool writeParticleFile(const std::string& name, const std::string& path, std::string& error) {
    for (const Effect& e : effects()) {
        if (name != e.file) continue;
        // Binary mode keeps the line ends as "\n" on every platform. If the file cannot be opened,
        // the stream is already in a failed state, the write does nothing and the test below
        // reports it.
        std::ofstream out(path, std::ios::binary);
        out << plist(e);
        if (!out) error = path + ": cannot be written";
        return static_cast<bool>(out);
    }
    error = name + ": no particle effect of that name";
    return false;
}

// Finds the drawing by its exact file name and runs it on a transparent 64 by 64 canvas with y
// down. The shapes are pure white, varying only in alpha, so that a tint gives them their colour.
Surface makeParticleTexture(const std::string& name) {
    using Draw = void (*)(cairo_t*);
    struct Texture {
        const char* file;
        Draw draw;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // a compile-time constant. A drawing that needed a capture would not fit here.
    static constexpr Texture kTextures[] = {
        {"particle_bubble.png",
         [](cairo_t* cr) {
             ellipsePath(cr, 32, 32, 28, 28);
             cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
             // Keeps the circle for the rim. The rim is 3 wide on a radius of 28, so it reaches
             // 29.5 of the 32 pixels available and is not cut off.
             cairo_fill_preserve(cr);
             cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
             cairo_set_line_width(cr, 3);
             cairo_stroke(cr);
             // Has to follow the stroke, which clears the path; gloss() adds its ellipse to
             // whatever path is still open and fills it all.
             gloss(cr, 22, 21, 8, 5, 0.9);
         }},
        {"particle_sparkle.png",
         [](cairo_t* cr) {
             glow(cr);
             // Four long points on the axes, reaching from 2 to 62; the small inner radius of 6
             // makes them thin rays.
             starPath(cr, 32, 32, 30, 6, 4);
             cairo_set_source_rgb(cr, 1, 1, 1);
             cairo_fill(cr);
         }},
        {"particle_star.png",
         [](cairo_t* cr) {
             glow(cr);
             // The half turn makes the first point face up on this y-down canvas, at y = 33 - 28 =
             // 5. The two lower points end near y = 55.7, so the star sits a little above the
             // middle even with its centre at 33.
             starPath(cr, 32, 33, 28, 12, 5, 180);
             cairo_set_source_rgb(cr, 1, 1, 1);
             cairo_fill(cr);
         }},
        {"particle_heart.png",
         [](cairo_t* cr) {
             glow(cr);
             // The negative size turns the heart upright on a y-down canvas: the point is at 30 +
             // 0.9 * 26 = 53.4 and the notch at 30 - 0.45 * 26 = 18.3.
             heartPath(cr, 32, 30, -26);
             cairo_set_source_rgb(cr, 1, 1, 1);
             cairo_fill(cr);
         }},
        {"particle_flower.png",
         [](cairo_t* cr) {
             glow(cr);
             for (int i = 0; i < 5; ++i) {
                 // Petals stand 72 degrees apart, 14 from the centre; the second is at about
                 // (36.3, 45.3). Neighbouring centres are some 16.5 apart, less than two radii of
                 // 11, so the petals overlap, and as all are wound the same way the single fill
                 // leaves no holes in the overlaps. Their inner edges stop 3 short of the centre,
                 // so only the glow shows in the small gap there.
                 const double a = 2 * M_PI * i / 5;
                 ellipsePath(cr, 32 + 14 * std::cos(a), 32 + 14 * std::sin(a), 11, 11);
             }
             cairo_set_source_rgb(cr, 1, 1, 1);
             cairo_fill(cr);
         }},
    };
    for (const Texture& t : kTextures)
        if (name == t.file) return renderFixed(64, 64, t.draw);
    // An unknown name gives an empty Surface and no message, so the caller has to test the result
    // before using it.
    return nullptr;
}

}  // namespace assetgen
