#!/usr/bin/env python3
"""Mends cairo 1.16's spline callbacks for WebAssembly.

Five places pass a two-argument line-to function, cast, where a three-argument
spline callback is called. Native code shrugs that off; wasm checks the signature
of every indirect call and traps. Each place gets a wrapper with the right
signature. Usage: cairo_spline_fix.py CAIRO_SRC_DIR (idempotent).
"""
import pathlib
import sys

WRAP = """static cairo_status_t
{name} (void *closure, const cairo_point_t *point, const cairo_slope_t *tangent)
{{
    (void) tangent;
    return {call};
}}

"""

# file, function the wrappers go before, [(cast expression, wrapper name, call)]
FIXES = [
    ("cairo-path-fill.c", "_cairo_filler_curve_to", [
        ("(cairo_spline_add_point_func_t)_cairo_filler_line_to", "_cairo_filler_spline_point",
         "_cairo_filler_line_to (closure, point)")]),
    ("cairo-path-in-fill.c", "_cairo_in_fill_curve_to", [
        ("(cairo_spline_add_point_func_t)_cairo_in_fill_line_to", "_cairo_in_fill_spline_point",
         "_cairo_in_fill_line_to (closure, point)")]),
    ("cairo-path-stroke-traps.c", "curve_to_dashed", [
        ("(cairo_spline_add_point_func_t)line_to_dashed", "line_to_dashed_spline_point",
         "line_to_dashed (closure, point)")]),
    ("cairo-path-stroke.c", "_cairo_stroker_curve_to", [
        ("(cairo_spline_add_point_func_t) _cairo_stroker_line_to_dashed", "_cairo_stroker_dashed_spline_point",
         "_cairo_stroker_line_to_dashed (closure, point)"),
        ("(cairo_spline_add_point_func_t) _cairo_stroker_line_to", "_cairo_stroker_spline_point",
         "_cairo_stroker_line_to (closure, point)")]),
]


def insert_before(text, function, block):
    at = text.index("\n" + function + " (")
    at = text.rindex("static cairo_status_t", 0, at)
    return text[:at] + block + text[at:]


def main(src):
    src = pathlib.Path(src) / "src"
    for name, function, casts in FIXES:
        path = src / name
        text = path.read_text()
        if "_spline_point" in text:
            continue
        wrappers = ""
        for cast, wrapper, call in casts:
            if cast not in text:
                sys.exit(f"cairo_spline_fix: {cast} not found in {name}")
            text = text.replace(cast, wrapper)
            wrappers += WRAP.format(name=wrapper, call=call)
        path.write_text(insert_before(text, function, wrappers))
    # The path walker hands its own closure to the spline, so the wrapper can reach both.
    path = src / "cairo-path-fixed.c"
    text = path.read_text()
    if "_cpf_spline_point" not in text:
        old = "(cairo_spline_add_point_func_t)cpf->line_to,\n\t\t\t      cpf->closure,"
        if old not in text:
            sys.exit("cairo_spline_fix: the path walker's spline call not found")
        text = text.replace(old, "_cpf_spline_point,\n\t\t\t      cpf,")
        wrapper = WRAP.format(name="_cpf_spline_point",
                              call="((cpf_t *) closure)->line_to (((cpf_t *) closure)->closure, point)")
        path.write_text(insert_before(text, "_cpf_curve_to", wrapper))


if __name__ == "__main__":
    main(sys.argv[1])
