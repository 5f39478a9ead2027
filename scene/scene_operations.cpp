/*
 * Builds the table that ties each operation name to its parameters, a replay function and a cost
 * estimate, and answers lookups in it. Replay and cost functions fetch arguments by position, so a
 * row's parameter order, the indices used in its functions and the renderer method's signature
 * must agree. Shape rows take their replay function from templates that read the argument count
 * off the method's type. Text and character rows go through helpers that choose between a font
 * carried by the call and the renderer's own drawing. The table is built once and not changed
 * afterwards, so pointers to its rows can be kept.
 */
#include "scene_operations.h"

#include <algorithm>
#include <utility>

namespace {

namespace wb = work_budget;

constexpr ArgumentKind integer = ArgumentKind::integer;
constexpr bool colour = true;
constexpr bool no_colour = false;

using Arguments = const CallArguments&;

// Left undefined on purpose of the match below: a pointer to anything but a non-const
// LowLevelRenderer method returning void fails to compile instead of being counted wrongly.
template <typename Method>
struct Arity;
template <typename... Parameters>
struct Arity<void (LowLevelRenderer::*)(Parameters...)> {
    // The count includes the trailing colour: a method taking cx, cy, r and a bool gives 4.
    static constexpr size_t value = sizeof...(Parameters);
};

// The pack expands to a.integer(0), a.integer(1) and so on in the method's parameter order, with
// the colour as the last argument.
template <auto draw, size_t... I>
void call_with_integers(LowLevelRenderer& r, Arguments a, std::index_sequence<I...>) {
    (r.*draw)(a.integer(I)..., a.on());
}

// A shape whose arguments are all integers and a colour: the integers in the row's order.
template <auto draw>
void replay_shape(LowLevelRenderer& r, Arguments a) {
    // One less than the arity, since the last parameter is the colour: for draw_circle, 4 - 1
    // gives the indices 0, 1 and 2. The row must list exactly that many integers, because
    // integer(i) does not check its index.
    call_with_integers<draw>(r, a, std::make_index_sequence<Arity<decltype(draw)>::value - 1>{});
}

using R = LowLevelRenderer;

// The PBM and XBM methods share this signature, so nothing here tells their bit orders apart. The
// parser has already packed the rows in the order that the row's ArgumentKind asks for.
template <void (LowLevelRenderer::*draw)(int32_t, int32_t, const uint8_t*, int32_t, int32_t, bool)>
void replay_bitmap(LowLevelRenderer& r, Arguments a) {
    const SceneBitmap& bitmap = a.bitmap(2);
    (r.*draw)(a.integer(0), a.integer(1), bitmap.rows.data(), bitmap.width, bitmap.height, a.on());
}

// The text calls draw with the font of a `font` line where set_font chose one (draw_text, UTF-8,
// up to the first NUL), and else call the renderer's own form with the built-in font.
template <bool opaque>
void replay_text(R& r, Arguments a, int32_t scale, int32_t spacing) {
    // A font carried by the call wins over the renderer's current one. It may come from a `font`
    // line or be one of the larger built-in fonts, which the parser hands over in the same way.
    if (const SceneFont* file_font = a.text_font()) {
        // Picks the function at compile time per instantiation; both take the same arguments, so a
        // scale of 0 is passed on to them unchanged as well.
        const auto draw = opaque ? draw_text_opaque : draw_text;
        draw(r, file_font->font(), a.integer(0), a.integer(1), a.c_text(2), scale, spacing, a.on());
    } else if (scale == 0 && opaque) {
        // A scale of 0 is the mark for the unscaled calls. The scaled rows raise their scale to at
        // least 1 before they come here, so they cannot land in this branch.
        r.draw_string_opaque(a.integer(0), a.integer(1), a.c_text(2), spacing, a.on());
    } else if (scale == 0) {
        // This call takes the std::string itself, so bytes after a NUL still reach it, while the
        // c_text forms end at the first NUL. The separate text and c_text parameter kinds mirror
        // that difference.
        r.draw_string(a.integer(0), a.integer(1), a.text(2), spacing, a.on());
    } else if (opaque) {
        r.draw_string_scaled_opaque(a.integer(0), a.integer(1), a.c_text(2), scale, spacing,
                                    a.on());
    } else {
        r.draw_string_scaled(a.integer(0), a.integer(1), a.c_text(2), scale, spacing, a.on());
    }
}

// A character call: with a font of a `font` line, the character as a text of one byte.
void replay_character(R& r, Arguments a, int32_t scale) {
    if (const SceneFont* file_font = a.text_font()) {
        // Character code 0 makes this an empty text, so nothing is drawn for it through a file
        // font.
        const char text[] = {a.character(2), '\0'};
        // Spacing and colour are left to draw_text's defaults, as a character call has neither.
        draw_text(r, file_font->font(), a.integer(0), a.integer(1), text, scale);
    } else if (scale == 0) {
        r.draw_char_vcol(a.integer(0), a.integer(1), a.character(2));
    } else {
        r.draw_char_scaled(a.integer(0), a.integer(1), a.character(2), scale);
    }
}

using wb::Area;
using wb::Cost;

Cost bitmap_cost(const Area&, Arguments a) {
    // Charged by the byte of the padded rows, whatever the buffer's size: a 10 x 4 picture has 2
    // bytes a row and costs 8.
    return static_cast<Cost>(a.bitmap(2).rows.size());
}

// Each byte of the text a glyph, each glyph drawn `passes` times (twice where opaque).
Cost text_cost(const Area& area, Arguments a, int64_t scale, int passes) {
    // Counts all bytes, including those after a NUL and the later bytes of a UTF-8 character, so
    // the figure can exceed what is drawn but does not fall short in glyphs. Five bytes drawn
    // opaque count as 2 * 5 = 10 glyphs.
    return passes * static_cast<Cost>(a.text(2).size()) * wb::glyph(area, scale);
}

// The parameter lists are local so that the table may be built during any other file's start-up.
std::vector<SceneOperation> operation_table() {
    const std::vector<SceneParameter> box = {
        {"x", integer}, {"y", integer}, {"w", integer}, {"h", integer}};
    const std::vector<SceneParameter> circle = {{"cx", integer}, {"cy", integer}, {"r", integer}};
    const std::vector<SceneParameter> ellipse = {
        {"cx", integer}, {"cy", integer}, {"rx", integer}, {"ry", integer}};
    const std::vector<SceneParameter> vertices = {{"x1", integer}, {"y1", integer},
                                                  {"x2", integer}, {"y2", integer},
                                                  {"x3", integer}, {"y3", integer}};
    // Differs from `bitmap` below only in its kind, which makes the parser pack the leftmost pixel
    // into the least significant bit. Swapping the two lists would still compile and would draw
    // each group of eight pixels mirrored.
    const std::vector<SceneParameter> xbm = {
        {"x", integer}, {"y", integer}, {"pbm", ArgumentKind::xbm_bitmap}};
    const std::vector<SceneParameter> points = {{"points", ArgumentKind::points}};
    const std::vector<SceneParameter> bitmap = {
        {"x", integer}, {"y", integer}, {"pbm", ArgumentKind::bitmap}};
    const std::vector<SceneParameter> text = {
        {"x", integer}, {"y", integer}, {"text", ArgumentKind::text}, {"spacing", integer}};
    const std::vector<SceneParameter> c_text = {
        {"x", integer}, {"y", integer}, {"text", ArgumentKind::c_text}, {"spacing", integer}};
    const std::vector<SceneParameter> scaled_text = {{"x", integer},
                                                     {"y", integer},
                                                     {"text", ArgumentKind::c_text},
                                                     {"scale", integer},
                                                     {"spacing", integer}};

    // Each row gives name, parameters, takes_colour, replay and cost, in that order. When a
    // parameter is inserted or moved, the indices in that row's two functions have to move with
    // it.
    return {
        {"set_pixel",
         {{"x", integer}, {"y", integer}},
         colour,
         replay_shape<&R::set_pixel>,
         [](const Area&, Arguments) -> Cost { return 1; }},
        {"set_row_run",
         {{"x0", integer}, {"x1", integer}, {"y", integer}},
         colour,
         replay_shape<&R::set_row_run>,
         [](const Area& area, Arguments) { return area.columns(); }},
        {"set_column_run",
         {{"x", integer}, {"y0", integer}, {"y1", integer}},
         colour,
         replay_shape<&R::set_column_run>,
         [](const Area& area, Arguments) { return area.rows(); }},
        {"draw_line",
         {{"x0", integer}, {"y0", integer}, {"x1", integer}, {"y1", integer}},
         colour,
         replay_shape<&R::draw_line>,
         [](const Area& area, Arguments a) {
             return wb::line(area, a.integer(0), a.integer(1), a.integer(2), a.integer(3));
         }},
        {"draw_rectangle", box, colour, replay_shape<&R::draw_rectangle>,
         [](const Area& area, Arguments a) {
             return wb::rectangle(area, a.integer(0), a.integer(1), a.integer(2), a.integer(3));
         }},
        {"draw_filled_rectangle", box, colour, replay_shape<&R::draw_filled_rectangle>,
         [](const Area& area, Arguments a) { return wb::filled_rectangle(area, a.integer(3)); }},
        {"draw_rounded_rectangle",
         {{"x", integer}, {"y", integer}, {"w", integer}, {"h", integer}, {"r", integer}},
         colour,
         replay_shape<&R::draw_rounded_rectangle>,
         [](const Area& area, Arguments a) {
             // Only the width, height and radius count here; the position at indices 0 and 1 does
             // not enter the estimate.
             return wb::rounded_rectangle(area, a.integer(2), a.integer(3), a.integer(4));
         }},
        {"draw_corner_arc",
         {{"cx", integer}, {"cy", integer}, {"r", integer}, {"quadrant", integer}},
         colour,
         replay_shape<&R::draw_corner_arc>,
         [](const Area& area, Arguments a) {
             // The quadrant at index 3 is left out, so the estimate is the same for whichever
             // quadrant is asked for.
             return wb::circle(area, a.integer(0), a.integer(1), a.integer(2), 2);
         }},
        {"draw_circle", circle, colour, replay_shape<&R::draw_circle>,
         [](const Area& area, Arguments a) {
             return wb::circle(area, a.integer(0), a.integer(1), a.integer(2), 8);
         }},
        {"draw_filled_circle", circle, colour, replay_shape<&R::draw_filled_circle>,
         [](const Area& area, Arguments a) { return wb::filled_circle(area, a.integer(2)); }},
        {"draw_ellipse", ellipse, colour, replay_shape<&R::draw_ellipse>,
         [](const Area& area, Arguments a) {
             return wb::ellipse(area, a.integer(0), a.integer(1), a.integer(2), a.integer(3));
         }},
        {"draw_filled_ellipse", ellipse, colour, replay_shape<&R::draw_filled_ellipse>,
         [](const Area& area, Arguments a) {
             return wb::filled_ellipse(area, a.integer(0), a.integer(1), a.integer(2),
                                       a.integer(3));
         }},
        {"draw_arc",
         {{"cx", integer}, {"cy", integer}, {"r", integer}, {"start", integer}, {"end", integer}},
         colour,
         replay_shape<&R::draw_arc>,
         [](const Area& area, Arguments a) {
             // The start and end at indices 3 and 4 are not passed on, so a short arc is charged
             // like a long one of the same centre and radius.
             return wb::arc(area, a.integer(0), a.integer(1), a.integer(2));
         }},
        {"draw_triangle", vertices, colour, replay_shape<&R::draw_triangle>,
         [](const Area& area, Arguments a) {
             return wb::triangle(area, a.integer(0), a.integer(1), a.integer(2), a.integer(3),
                                 a.integer(4), a.integer(5));
         }},
        {"draw_filled_triangle", vertices, colour, replay_shape<&R::draw_filled_triangle>,
         [](const Area& area, Arguments a) {
             // The three y values are enough, as the estimate takes the widths from the area and
             // not from the x values.
             return wb::filled_triangle(area, a.integer(1), a.integer(3), a.integer(5));
         }},
        {"fill_bottom_flat_triangle", vertices, colour, replay_shape<&R::fill_bottom_flat_triangle>,
         [](const Area& area, Arguments a) {
             // Indices 1 and 3 are y1 and y2; the top-flat row below takes 1 and 5, y1 and y3,
             // because there the first two vertices form the flat side.
             return wb::bottom_flat_fill(area, a.integer(1), a.integer(3));
         }},
        {"fill_top_flat_triangle", vertices, colour, replay_shape<&R::fill_top_flat_triangle>,
         [](const Area& area, Arguments a) {
             return wb::top_flat_fill(area, a.integer(1), a.integer(5));
         }},
        {"invert_rectangle", box, no_colour,
         [](R& r, Arguments a) {
             // Written out by hand because replay_shape appends a colour to the arguments, and
             // this method has no parameter for one.
             r.invert_rectangle(a.integer(0), a.integer(1), a.integer(2), a.integer(3));
         },
         [](const Area& area, Arguments) { return area.columns() * area.rows(); }},
        {"draw_bitmap", bitmap, colour, replay_bitmap<&R::draw_bitmap>, bitmap_cost},
        {"draw_bitmap_opaque", bitmap, colour, replay_bitmap<&R::draw_bitmap_opaque>, bitmap_cost},
        {"draw_xbm", xbm, colour, replay_bitmap<&R::draw_xbm>, bitmap_cost},
        {"draw_xbm_opaque", xbm, colour, replay_bitmap<&R::draw_xbm_opaque>, bitmap_cost},
        {"draw_polygon", points, colour,
         [](R& r, Arguments a) { r.draw_polygon(a.points(0), a.on()); },
         [](const Area& area, Arguments a) { return wb::polygon(area, a.points(0)); }},
        {"draw_filled_polygon", points, colour,
         [](R& r, Arguments a) { r.draw_filled_polygon(a.points(0), a.on()); },
         [](const Area& area, Arguments a) { return wb::filled_polygon(area, a.points(0)); }},
        {"draw_char_vcol",
         {{"x", integer}, {"y", integer}, {"c", ArgumentKind::character}},
         no_colour,
         [](R& r, Arguments a) { replay_character(r, a, 0); },
         [](const Area& area, Arguments) { return wb::glyph(area, 1); }},
        {"draw_string", text, colour,
         [](R& r, Arguments a) { replay_text<false>(r, a, 0, a.integer(3)); },
         [](const Area& area, Arguments a) { return text_cost(area, a, 1, 1); }},
        {"draw_string_opaque", c_text, colour,
         [](R& r, Arguments a) { replay_text<true>(r, a, 0, a.integer(3)); },
         [](const Area& area, Arguments a) { return text_cost(area, a, 1, 2); }},
        {"draw_char_scaled",
         {{"x", integer}, {"y", integer}, {"c", ArgumentKind::character}, {"scale", integer}},
         no_colour,
         [](R& r, Arguments a) { replay_character(r, a, a.integer(3) < 1 ? 1 : a.integer(3)); },
         [](const Area& area, Arguments a) { return wb::glyph(area, a.integer(3)); }},
        {"draw_string_scaled", scaled_text, colour,
         [](R& r, Arguments a) {
             // Raises a scale below 1 to 1, so 0 and -3 both draw at scale 1. This also keeps a
             // written 0 from being taken by replay_text as the mark for the unscaled call.
             replay_text<false>(r, a, a.integer(3) < 1 ? 1 : a.integer(3), a.integer(4));
         },
         [](const Area& area, Arguments a) { return text_cost(area, a, a.integer(3), 1); }},
        {"draw_string_scaled_opaque", scaled_text, colour,
         [](R& r, Arguments a) {
             replay_text<true>(r, a, a.integer(3) < 1 ? 1 : a.integer(3), a.integer(4));
         },
         [](const Area& area, Arguments a) { return text_cost(area, a, a.integer(3), 2); }},
        {"set_font",
         {{"font", ArgumentKind::font}},
         no_colour,
         [](R& r, Arguments a) {
             // A font of a `font` line is taken by the text calls after it, at read time.
             if (const FontTable* table = a.font(0)) {
                 // For a null table the renderer keeps its earlier font. That has no effect on the
                 // text calls that follow, since each of them carries the chosen font itself and
                 // replay_text looks there first.
                 r.set_font(*table);
             }
         },
         [](const Area&, Arguments) -> Cost { return 1; }},
    };
}

std::string parameter_form(const SceneParameter& parameter) {
    // The quoted kinds are those a scene writes in double quotes, so the form shown in a message
    // can be copied as it stands. A new kind that needs quotes must be added here, or it falls to
    // the bare name.
    switch (parameter.kind) {
        case ArgumentKind::text:
        case ArgumentKind::c_text:
        case ArgumentKind::bitmap:
        case ArgumentKind::xbm_bitmap:
            return std::string("\"") + parameter.name + "\"";
        case ArgumentKind::points:
            return "x,y ...";
        default:
            return parameter.name;
    }
}

}  // namespace

// Built on first use, so that tables of other files may read it while they are set up.
const std::vector<SceneOperation>& scene_operations() {
    // A function-local static is built once, even with several threads calling. Parsed calls keep
    // pointers to its elements, which works only because the vector never grows after this.
    static const std::vector<SceneOperation> operations = operation_table();
    return operations;
}

const SceneOperation* find_scene_operation(const std::string& name) {
    const std::vector<SceneOperation>& operations = scene_operations();
    // Compares whole names with case, one row after another; with duplicate names the earlier row
    // would win.
    const auto found = std::find_if(operations.begin(), operations.end(),
                                    [&name](const SceneOperation& o) { return name == o.name; });
    return found == operations.end() ? nullptr : &*found;
}

bool draws_text(const SceneOperation& operation) {
    return std::any_of(operation.parameters.begin(), operation.parameters.end(),
                       [](const SceneParameter& p) {
                           // A `font` parameter does not count, so set_font is not a text
                           // operation. The parser relies on this answer to decide which calls
                           // receive the chosen font.
                           return p.kind == ArgumentKind::character ||
                                  p.kind == ArgumentKind::text || p.kind == ArgumentKind::c_text;
                       });
}

std::string arguments_form(const SceneOperation& operation) {
    std::string form;
    for (const SceneParameter& parameter : operation.parameters) {
        // The space goes in front of every parameter but the first, so the form has none at either
        // end.
        form += (form.empty() ? "" : " ") + parameter_form(parameter);
    }
    // The brackets mark the colour as optional: draw_line gives `x0 y0 x1 y1 [on|off]`, and
    // set_font just `font`.
    return operation.takes_colour ? form + " [on|off]" : form;
}
