#!/usr/bin/env python3
"""Writes the GL call recorder's function table from the GL XML registry.

Every command of GL 1.0 to 1.5 (gl.h and glext.h's prototypes) gets an
inline wrapper that records its name, arguments and the caller's file and
line while a capture runs, and a macro that routes the lessons' calls to it.
The GLU functions the lessons use are a small table of our own below.

usage: generate.py GL_XML OUT_DIR
writes OUT_DIR/gl_trace_calls.h (ids and wrappers), gl_trace_macros.h (the
macros) and gl_trace_table.cpp (names, parameters, enum names, replay).
"""
import re
import sys
import xml.etree.ElementTree as ET

VERSIONS = ["GL_VERSION_1_0", "GL_VERSION_1_1", "GL_VERSION_1_2", "GL_VERSION_1_3",
            "GL_VERSION_1_4", "GL_VERSION_1_5"]

# GLU: (prototype, replayed). Functions that only compute on the CPU, or make
# and free objects the lesson owns, are recorded but never replayed.
GLU = [
    ("void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)", True),
    ("void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)", True),
    ("void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, "
     "GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)", True),
    ("void gluPickMatrix(GLdouble x, GLdouble y, GLdouble delX, GLdouble delY, "
     "GLint *viewport[4])", True),
    ("GLUquadric* gluNewQuadric()", False),
    ("void gluDeleteQuadric(GLUquadric* quad)", False),
    ("void gluQuadricNormals(GLUquadric* quad, GLenum normal)", True),
    ("void gluQuadricTexture(GLUquadric* quad, GLboolean texture)", True),
    ("void gluQuadricDrawStyle(GLUquadric* quad, GLenum draw)", True),
    ("void gluQuadricOrientation(GLUquadric* quad, GLenum orientation)", True),
    ("void gluSphere(GLUquadric* quad, GLdouble radius, GLint slices, GLint stacks)", True),
    ("void gluCylinder(GLUquadric* quad, GLdouble base, GLdouble top, GLdouble height, "
     "GLint slices, GLint stacks)", True),
    ("void gluDisk(GLUquadric* quad, GLdouble inner, GLdouble outer, GLint slices, GLint loops)",
     True),
    ("void gluPartialDisk(GLUquadric* quad, GLdouble inner, GLdouble outer, GLint slices, "
     "GLint loops, GLdouble start, GLdouble sweep)", True),
    ("GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, "
     "GLsizei height, GLenum format, GLenum type, const void *data[IMAGE2D(format,type,width,height)])",
     True),
    ("GLint gluScaleImage(GLenum format, GLsizei wIn, GLsizei hIn, GLenum typeIn, "
     "const void *dataIn[IMAGE2D(format,typeIn,wIn,hIn)], GLsizei wOut, GLsizei hOut, "
     "GLenum typeOut, GLvoid *dataOut)", False),
    ("GLint gluProject(GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble *model[16], "
     "const GLdouble *proj[16], const GLint *view[4], GLdouble *winX, GLdouble *winY, "
     "GLdouble *winZ)", False),
]
GLU_ENUMS = [
    (100000, "GLU_SMOOTH"), (100001, "GLU_FLAT"), (100002, "GLU_NONE"), (100010, "GLU_POINT"),
    (100011, "GLU_LINE"), (100012, "GLU_FILL"), (100013, "GLU_SILHOUETTE"),
    (100020, "GLU_OUTSIDE"), (100021, "GLU_INSIDE"),
]

# Seen whatever the mode: lists are kept as they are compiled.
LIST_HOOKED = {"glNewList", "glEndList", "glDeleteLists"}

SCALAR_KIND = {
    "GLenum": "Enum", "GLbitfield": "Bits", "GLboolean": "Bool",
    "GLfloat": "Float", "GLclampf": "Float", "GLdouble": "Float", "GLclampd": "Float",
    "GLint": "Int", "GLsizei": "Int", "GLshort": "Int", "GLbyte": "Int",
    "GLuint": "Uint", "GLushort": "Uint", "GLubyte": "Uint",
}
ELEMENT_SIZE = {
    "GLfloat": 4, "GLclampf": 4, "GLdouble": 8, "GLclampd": 8, "GLint": 4, "GLuint": 4,
    "GLsizei": 4, "GLenum": 4, "GLshort": 2, "GLushort": 2, "GLbyte": 1, "GLubyte": 1,
    "GLboolean": 1, "void": 1, "GLvoid": 1, "GLbitfield": 4,
}
VENDOR = re.compile(r"_(ARB|EXT|NV|AMD|ATI|SGI\w*|IBM|APPLE|MESA\w*|OES|KHR|INTEL|3DFX|HP|SUN\w*|"
                    r"WIN|OML|INGR|PGI|REND|S3|GREMEDY|IMG|QCOM|ANGLE|OVR|NVX|ARM|DMP|FJ|VIV|"
                    r"MESAX|EXTX|ES|GLU)$")
# A pname-dependent scalar names an enum only for parameters that take one.
ENUM_PNAME = re.compile(r"MODE|FILTER|WRAP|FUNC|COMBINE|SOURCE|OPERAND|SRC")


class Param:
    def __init__(self, name, ctype, ptype, pointer, const, group, length):
        self.name, self.ctype, self.ptype = name, ctype, ptype
        self.pointer, self.const, self.group, self.length = pointer, const, group, length


class Command:
    def __init__(self, name, ret, params, replay=True):
        self.name, self.ret, self.params, self.replay = name, ret, params, replay

    def is_query(self):
        return self.ret != "void" or any(p.pointer and not p.const for p in self.params)


def parse_registry(path):
    root = ET.parse(path).getroot()
    wanted = []
    version = {}
    for feature in root.iter("feature"):
        if feature.get("api") == "gl" and feature.get("name") in VERSIONS:
            for req in feature.iter("require"):
                for c in req.iter("command"):
                    if c.get("name") not in wanted:
                        wanted.append(c.get("name"))
                        version[c.get("name")] = feature.get("name")
    commands = {}
    for c in root.find("commands").iter("command"):
        proto = c.find("proto")
        name = proto.find("name").text
        if name not in wanted:
            continue
        ret = "".join(proto.itertext())[: -len(name)].strip()
        params = []
        for p in c.iter("param"):
            pname = p.find("name").text
            text = "".join(p.itertext())
            ctype = text[: text.rfind(pname)].strip()
            ptype_el = p.find("ptype")
            ptype = ptype_el.text if ptype_el is not None else "void"
            params.append(Param(pname, ctype, ptype, "*" in ctype, ctype.startswith("const"),
                                p.get("group"), p.get("len")))
        # Objects are made and freed by the lesson alone: a replay reuses them.
        commands[name] = Command(name, ret, params, not re.match(r"gl(Gen|Delete)", name))
        commands[name].version = version[name]
    enums = []
    for block in root.iter("enums"):
        for e in block.iter("enum"):
            if e.get("api") not in (None, "gl"):
                continue
            try:
                value = int(e.get("value"), 0)
            except (TypeError, ValueError):
                continue
            groups = (e.get("group") or "").split(",") if e.get("group") else []
            enums.append((value, e.get("name"), groups))
    return [commands[n] for n in wanted if n in commands], enums


def parse_glu():
    out = []
    for proto, replay in GLU:
        m = re.match(r"(.+?)\s*\b(glu\w+)\((.*)\)$", proto)
        ret, name, args = m.group(1).strip(), m.group(2), m.group(3)
        params = []
        for a in [x.strip() for x in re.split(r",(?![^\[]*\])", args) if x.strip()]:
            length = None
            lm = re.search(r"\[(.*)\]$", a)
            if lm:
                length = lm.group(1)
                a = a[: lm.start()].strip()
            am = re.match(r"(.*?)(\w+)$", a)
            ctype, pname = am.group(1).strip(), am.group(2)
            ptype = ctype.replace("const", "").replace("*", "").strip()
            params.append(Param(pname, ctype, ptype, "*" in ctype, ctype.startswith("const"),
                                None, length))
        out.append(Command(name, ret, params, replay))
    return out


def param_kind(cmd, p):
    if p.ptype == "GLUquadric":
        return "Object"
    if p.pointer:
        # GLU's headers leave some read-only arrays without const.
        glu_input = cmd.name.startswith("glu") and p.length
        return "In" if p.const or glu_input else "Out"
    kind = SCALAR_KIND.get(p.ptype, "Int")
    if kind in ("Int", "Float") and p.name in ("param", "params") and \
            any(q.name == "pname" for q in cmd.params):
        return "PnameFloat" if kind == "Float" else "PnameValue"
    if kind == "Enum" and cmd.name.startswith("glu"):
        return "GluEnum"
    return kind


def length_rule(cmd, p):
    """(rule, a, b, c, d) as the recorder's LengthRule reads it."""
    names = [q.name for q in cmd.params]
    size = ELEMENT_SIZE.get(p.ptype, 1)
    length = p.length
    if not p.pointer or length is None:
        return ("None", size, 0, 0, 0)
    if length.isdigit():
        return ("Fixed", size, int(length), 0, 0)
    if length in names:
        return ("Param", size, names.index(length), 0, 0)
    m = re.match(r"COMPSIZE\((.*)\)$", length) or re.match(r"IMAGE2D\((.*)\)$", length)
    if m:
        args = [a.strip() for a in m.group(1).split(",") if a.strip()]
        idx = [names.index(a) for a in args if a in names]
        if args == ["pname"]:
            return ("Pname", size, idx[0], 0, 0)
        if args == ["n", "type"]:
            return ("ListNames", size, idx[0], idx[1], 0)
        if len(args) == 4 and args[0] == "format" and len(idx) == 4:
            return ("Image2D", size, idx[0], idx[1], idx[2] * 16 + idx[3])
        if len(args) == 3 and args[0] == "format" and args[2] == "width":
            return ("Image1D", size, idx[0], idx[1], idx[2])
    return ("None", size, 0, 0, 0)


def element_type(p):
    """0 unsigned, 1 signed, 2 floating point: how copied data is shown."""
    if p.ptype in ("GLfloat", "GLclampf", "GLdouble", "GLclampd"):
        return 2
    if p.ptype in ("GLint", "GLshort", "GLbyte", "GLsizei"):
        return 1
    return 0


def arg_expr(cmd, p):
    kind = param_kind(cmd, p)
    if kind in ("In", "Out", "Object"):
        return f"::gltrace::Arg::P({p.name})"
    if kind in ("Float", "PnameFloat"):
        return f"::gltrace::Arg::F({p.name})"
    if kind in ("Int", "PnameValue"):
        return f"::gltrace::Arg::I({p.name})"
    return f"::gltrace::Arg::U({p.name})"


def unpack_expr(cmd, i, p):
    kind = param_kind(cmd, p)
    ctype = p.ctype
    if kind in ("In", "Object"):
        return f"({ctype})a[{i}].p"
    if kind == "Out":
        return f"({ctype})scratch"
    if kind in ("Float", "PnameFloat"):
        return f"({ctype})a[{i}].d"
    if kind in ("Int", "PnameValue"):
        return f"({ctype})a[{i}].i"
    return f"({ctype})a[{i}].u"


def result_expr(ret):
    if "*" in ret:
        return "::gltrace::Arg::P(r_)"
    return "::gltrace::Arg::U(r_)"


def write_calls_header(cmds, out):
    w = out.write
    w("// Generated by tools/gltrace/generate.py from the GL XML registry: do not edit.\n")
    w("#pragma once\n#include <GL/gl.h>\n#include <GL/glu.h>\n\n")
    w("#include \"platform/gl_trace/gl_trace_record.h\"\n\n")
    # GL 1.4 and 1.5 as libGL exports them, whether or not glext.h declared them.
    w("extern \"C\" {\n")
    for c in cmds:
        if getattr(c, "version", "") in ("GL_VERSION_1_4", "GL_VERSION_1_5"):
            params = ", ".join(f"{p.ctype} {p.name}" for p in c.params) or "void"
            w(f"GLAPI {c.ret} APIENTRY {c.name}({params});\n")
    w("}\n\n")
    w("namespace gltrace {\n\nenum FuncId : uint16_t {\n")
    for c in cmds:
        w(f"    kId_{c.name},\n")
    w("    kFuncCount\n};\n\n")
    for c in cmds:
        params = ", ".join(f"{p.ctype} {p.name}" for p in c.params)
        sig = "const char* file_, int line_" + (", " + params if params else "")
        call = f"::{c.name}({', '.join(p.name for p in c.params)})"
        args = ", ".join(arg_expr(c, p) for p in c.params)
        n = len(c.params)
        arr = f"const Arg a_[] = {{{args}}};" if n else "const Arg* a_ = nullptr;"
        w(f"inline {c.ret} W_{c.name}({sig}) {{\n")
        if c.name in LIST_HOOKED:
            if c.params:
                w(f"    {{\n        const Arg h_[] = {{{args}}};\n        ListHook(kId_{c.name}, h_);\n    }}\n")
            else:
                w(f"    ListHook(kId_{c.name}, nullptr);\n")
        w("    if (__builtin_expect(g_mode != 0, 0)) {\n")
        w(f"        {arr}\n")
        if c.is_query():
            w(f"        Enter(kId_{c.name}, file_, line_, a_, {n});\n")
            if c.ret != "void":
                w(f"        {c.ret} r_ = {call};\n        Result({result_expr(c.ret)});\n")
                w("        return r_;\n")
            else:
                w(f"        {call};\n        return;\n")
        else:
            w(f"        if (!Enter(kId_{c.name}, file_, line_, a_, {n})) return;\n")
        w("    }\n")
        w(f"    {'return ' if c.ret != 'void' else ''}{call};\n}}\n")
    w("\n}  // namespace gltrace\n")


def write_macros(cmds, out):
    w = out.write
    w("// Generated by tools/gltrace/generate.py: routes each GL and GLU call written\n")
    w("// in a lesson through its recording wrapper, with the line it is written on.\n")
    w("#pragma once\n")
    for c in cmds:
        if c.params:
            w(f"#define {c.name}(...) ::gltrace::W_{c.name}(__FILE__, __LINE__, __VA_ARGS__)\n")
        else:
            w(f"#define {c.name}() ::gltrace::W_{c.name}(__FILE__, __LINE__)\n")


def c_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_table(cmds, enums, out):
    w = out.write
    w("// Generated by tools/gltrace/generate.py from the GL XML registry: do not edit.\n")
    w("#define GL_GLEXT_PROTOTYPES 1\n#include <GL/gl.h>\n#include <GL/glext.h>\n#include <GL/glu.h>\n\n")
    w("#include \"platform/gl_trace/gl_trace_calls.h\"\n#include \"platform/gl_trace/gl_trace_table.h\"\n\n")
    w("namespace gltrace {\n\n")
    # Groups the parameters name, each with its values.
    used_groups = sorted({p.group for c in cmds for p in c.params if p.group})
    group_index = {g: i for i, g in enumerate(used_groups)}
    w("const ParamInfo kParams[] = {\n")
    first = []
    count = 0
    for c in cmds:
        first.append(count)
        for p in c.params:
            rule = length_rule(c, p)
            g = group_index.get(p.group, -1) if p.group else -1
            w(f"    {{{c_string(p.name)}, ParamKind::{param_kind(c, p)}, {g}, "
              f"LengthRule::{rule[0]}, {rule[1]}, {element_type(p)}, {rule[2]}, {rule[3]}, "
              f"{rule[4]}}},\n")
            count += 1
    w("    {nullptr, ParamKind::Int, -1, LengthRule::None, 0, 0, 0, 0, 0}\n};\n\n")
    w("const FuncInfo kFuncs[] = {\n")
    for c, f in zip(cmds, first):
        draws = bool(re.match(r"gl(Begin|End|Vertex|Rect|Clear$|Accum|DrawPixels|CopyPixels|"
                              r"Bitmap|CallLists?$|DrawArrays|DrawElements|DrawRangeElements|"
                              r"ArrayElement|EvalMesh|EvalPoint|EvalCoord)|glu(Sphere|Cylinder|"
                              r"Disk|PartialDisk)$", c.name))
        w(f"    {{{c_string(c.name)}, &kParams[{f}], {len(c.params)}, "
          f"{'true' if c.ret != 'void' else 'false'}, {'true' if c.replay else 'false'}, "
          f"{'true' if c.is_query() else 'false'}, {'true' if draws else 'false'}}},\n")
    w("};\n\n")
    # Names by group, unsuffixed names first; then the best name of every value.
    by_group = {g: [] for g in used_groups}
    best = {}
    for value, name, groups in enums:
        if value < 0 or value > 0xFFFFFFFF:
            continue
        core = not VENDOR.search(name)
        for g in groups:
            if g in by_group:
                by_group[g].append((not core, value, name))
        if core and value not in best:
            best[value] = name
    for value, name, groups in enums:
        if 0 <= value <= 0xFFFFFFFF and value not in best:
            best[value] = name
    w("const EnumName kGroupEnums[] = {\n")
    starts = []
    n = 0
    for g in used_groups:
        starts.append(n)
        seen = set()
        for _, value, name in sorted(by_group[g]):
            if value in seen:
                continue
            seen.add(value)
            w(f"    {{0x{value:X}u, {c_string(name)}}},\n")
            n += 1
    starts.append(n)
    w("    {0, nullptr}\n};\n")
    w("const GroupInfo kGroups[] = {\n")
    for i, g in enumerate(used_groups):
        bitmask = g.endswith("Mask")
        w(f"    {{{c_string(g)}, {starts[i]}, {starts[i + 1] - starts[i]}, "
          f"{'true' if bitmask else 'false'}}},\n")
    w("    {nullptr, 0, 0, false}\n};\n")
    w(f"const int kGroupCount = {len(used_groups)};\n\n")
    w("// Every value's preferred name, in value order.\nconst EnumName kAllEnums[] = {\n")
    for value in sorted(best):
        w(f"    {{0x{value:X}u, {c_string(best[value])}}},\n")
    w("};\n")
    w(f"const int kAllEnumCount = {len(best)};\n")
    w("const EnumName kGluEnums[] = {\n")
    for value, name in GLU_ENUMS:
        w(f"    {{{value}u, {c_string(name)}}},\n")
    w(f"}};\nconst int kGluEnumCount = {len(GLU_ENUMS)};\n\n")
    w("const int kFuncTableCount = kFuncCount;\n\n")
    # Replay: the real function with the recorded arguments.
    w("void ReplayCall(uint16_t id, const Arg* a, void* scratch) {\n")
    w("    (void)a;\n    (void)scratch;\n    switch (id) {\n")
    for c in cmds:
        if not c.replay:
            continue
        args = ", ".join(unpack_expr(c, i, p) for i, p in enumerate(c.params))
        w(f"        case kId_{c.name}:\n            ::{c.name}({args});\n            break;\n")
    w("        default:\n            break;\n    }\n}\n\n}  // namespace gltrace\n")


def main():
    gl_xml, out_dir = sys.argv[1], sys.argv[2]
    cmds, enums = parse_registry(gl_xml)
    cmds += parse_glu()
    files = {
        "gl_trace_calls.h": lambda f: write_calls_header(cmds, f),
        "gl_trace_macros.h": lambda f: write_macros(cmds, f),
        "gl_trace_table.cpp": lambda f: write_table(cmds, enums, f),
    }
    import io
    import os
    for name, writer in files.items():
        buf = io.StringIO()
        writer(buf)
        path = os.path.join(out_dir, name)
        # Unchanged files keep their time, so nothing rebuilds for nothing.
        try:
            with open(path) as f:
                if f.read() == buf.getvalue():
                    continue
        except OSError:
            pass
        with open(path, "w") as f:
            f.write(buf.getvalue())


if __name__ == "__main__":
    main()
