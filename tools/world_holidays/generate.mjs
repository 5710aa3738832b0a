// Writes ZELO's holiday rule files for every country, state and region of date-holidays
// (data/holidays/world/FEIERTAG.<code>), the calendar tables of the T rules
// (src/calendar/calendar_tables.h) and the list of what could not be written as a rule
// (data/holidays/world/README.md). The same run writes the English set: the same files with
// the source's English names first (data/holidays/en/world/, data/holidays/en/README.md).
// Run by hand after changing the pinned version:
//     cd tools/world_holidays && npm ci && node generate.mjs
//
// Every rule is found from the source's dates of 1901-2099 and proved against them: a
// holiday's dates are fitted to the simplest rule that gives exactly those days, split into
// year ranges where the law changed; what no rule gives becomes single dates.
import fs from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import Holidays from 'date-holidays'
import * as cal from './calendars.mjs'
import * as zr from './rules.mjs'

const here = path.dirname(fileURLToPath(import.meta.url))
const top = path.resolve(here, '..', '..')
const sourceVersion = JSON.parse(fs.readFileSync(path.join(here, 'node_modules/date-holidays/package.json'))).version
export const MaxRules = 200
const NameWidth = 18
const Years = []
for (let y = cal.FirstYear; y <= cal.LastYear; y++) Years.push(y)

// --- names in CP437
const Cp437High =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
    'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0'
const cp437 = new Map([...Cp437High].map((c, i) => [c, 0x80 + i]))
const Letters = /[A-Za-z0-9 .,;:'!?&/()+-]/
const Spelled = { ł: 'l', Ł: 'L', đ: 'd', Đ: 'D', ø: 'o', Ø: 'O', ı: 'i', œ: 'oe', Œ: 'OE', þ: 'th', Þ: 'Th',
    ð: 'd', Ð: 'D', ə: 'e', Ə: 'E', ħ: 'h', Ħ: 'H', ŀ: 'l', ĸ: 'k', 'ʻ': "'", 'ʼ': "'", '’': "'", '‘': "'",
    '‚': ',', '“': '', '”': '', '„': '', '"': '', '–': '-', '—': '-', '‑': '-', '…': '...', 'ß': 'ß' }

// The name as CP437 text (a JS string of the letters CP437 has), or undefined when the name
// is in a script that CP437 lacks.
export function cp437Name(name) {
    let out = ''
    for (const c of name.normalize('NFC')) {
        if (Letters.test(c) || (cp437.has(c) && /\p{L}/u.test(c))) out += c
        else if (c in Spelled) out += Spelled[c]
        else {
            const bare = c.normalize('NFD').replace(/\p{M}/gu, '')
            if (bare && [...bare].every((b) => Letters.test(b) || cp437.has(b))) out += bare
            else if (/\p{L}/u.test(c)) return undefined
            else out += ' '
        }
    }
    return out.replace(/\s+/g, ' ').trim()
}

// Fitted to the name field: without a parenthesis, then cut at a word where that keeps most of it.
// A name that starts with "END" in any case would end the file ("End of Ramadan"): "The " goes first.
export function fitName(name) {
    let n = /^end/i.test(name) ? `The ${name}` : name
    if (n.length > NameWidth) n = n.replace(/\s*\([^)]*\)/g, '').trim()
    if (n.length > NameWidth) {
        const cut = n.slice(0, NameWidth + 1).lastIndexOf(' ')
        n = cut >= 8 ? n.slice(0, cut) : n.slice(0, NameWidth)
    }
    return n.trim()
}

// The two sets of files, each with the languages its names are taken from first. The rules
// are fitted once and written into both, so the sets differ in names and comments only.
const German = {
    dir: 'data/holidays/world',
    nameField: 'name',
    first: ['de', 'en'],
    holiday: 'Feiertag',
    head: (title, code) => `${title} (${code}): erzeugt aus date-holidays ${sourceVersion}, Daten CC BY-SA 4.0`,
    singles: (name) => `${name}: Einzeldaten, keine Regel gibt diese Tage`,
    dropped: (names) => `Mehr als ${MaxRules} Regeln: weggelassen ${names}`,
    moon: 'Islamische Feiertage nach Tabelle; wo der Mond gesichtet wird, kann der Tag um einen Tag abweichen',
}
const English = {
    dir: 'data/holidays/en/world',
    nameField: 'nameEn',
    first: ['en'],
    holiday: 'Holiday',
    head: (title, code) => `${title} (${code}): generated from date-holidays ${sourceVersion}, data CC BY-SA 4.0`,
    singles: (name) => `${name}: single dates, no rule gives these days`,
    dropped: (names) => `More than ${MaxRules} rules: left out ${names}`,
    moon: 'Islamic holidays from a table; where the moon is sighted, the day can be one day off',
}
const NameSets = [German, English]

function pickName(nameObj, langs, fallback, set = German) {
    if (typeof nameObj === 'string') nameObj = { [langs[0] ?? 'en']: nameObj }
    nameObj = nameObj ?? {}
    for (const lang of [...set.first, ...langs, ...Object.keys(nameObj)]) {
        const n = nameObj[lang] && cp437Name(nameObj[lang])
        if (n) return n
    }
    return cp437Name(fallback) || set.holiday
}

const bytes437 = (text) => Buffer.from([...text].map((c) => (c.charCodeAt(0) < 0x80 ? c.charCodeAt(0) : cp437.get(c) ?? 0x3f)))

// --- what the source says: one group per holiday rule (and per day of a holiday of several days)
function sourceGroups(hd) {
    const langs = hd.getLanguages()
    const groups = new Map()
    for (const year of Years) {
        for (const h of hd.getHolidays(year)) {
            if (h.type === 'school') continue
            const first = h.date.slice(0, 10)
            const [yy, mm, dd] = first.split('-').map(Number)
            const n0 = cal.dayNumber(yy, mm, dd)
            const time = h.date.slice(11, 16)
            const span = Math.max(1, Math.round((h.end - h.start) / 864e5))
            for (let i = 0; i < span; i++) {
                const n = n0 + i
                const y = cal.yearOf(n)
                if (y > cal.LastYear) continue
                const key = h.rule + (i === 0 ? '' : ` #day${i + 1}`) + (h.substitute ? ' #sub' : '')
                let g = groups.get(key)
                if (!g) {
                    const raw = hd.holidays[h.rule]
                    g = { key, rule: h.rule, dayIndex: i, substitute: !!h.substitute || /^substitutes /.test(h.rule), type: h.type, calendars: ruleCalendars(h.rule),
                        name: pickName(raw?.name, langs, h.name), nameEn: pickName(raw?.name, langs, h.name, English),
                        dates: new Map(), halfYears: 0 }
                    groups.set(key, g)
                }
                if (!g.dates.has(y)) g.dates.set(y, [])
                if (!g.dates.get(y).includes(n)) g.dates.get(y).push(n)
                if (i === 0 && time >= '12:00') g.halfYears++
            }
        }
    }
    for (const g of groups.values()) {
        g.half = g.halfYears * 2 > g.dates.size
        g.dayOff = g.type === 'public' && !g.half
        for (const d of g.dates.values()) d.sort((a, b) => a - b)
    }
    return [...groups.values()]
}

// --- fitting
const Preference = ['F', 'O', 'K', 'J', 'W', 'T']
const ruleKey = (r) => [r.kind, r.day, r.month, r.weeks, r.weekday, r.calendar].join('|')
const sameDays = (a, b) => a.length === b.length && a.every((x, i) => x === b[i])

// The other calendar a source rule counts in, if any.
export function ruleCalendars(rule) {
    if (/Muharram|Safar|Rabi al|Jumada|Rajab|Shaban|Ramadan|Shawwal|Dhu al/.test(rule)) return ['I']
    if (/Nisan|Iyyar|Sivan|Tamuz|\bAv\b|Elul|Tishrei|Cheshvan|Kislev|Tevet|Shvat|Adar/.test(rule)) return ['H']
    if (/Farvardin|Ordibehesht|Khordad|\bTir\b|Mordad|Shahrivar|Mehr|Aban|Azar|\bDey\b|Bahman|Esfand/.test(rule)) return ['P']
    if (/solarterm|equinox|solstice/.test(rule)) return ['S']
    if (/chinese|korean|vietnamese/.test(rule)) return ['C']
    if (/bengali-revised/.test(rule)) return ['B']
    return []
}

function calendarCandidates(n, out, letters) {
    for (const letter of letters) {
        for (const [month, list] of Object.entries(zr.starts[letter])) {
            // the month start on or before n (within the month) and the next within 3 days
            let lo = 0, hi = list.length - 1, at = -1
            while (lo <= hi) {
                const mid = (lo + hi) >> 1
                if (list[mid] <= n) (at = mid), (lo = mid + 1)
                else hi = mid - 1
            }
            const limit = letter === 'S' ? 3 : 30
            if (at >= 0 && n - list[at] < limit) out.push({ kind: 'T', calendar: letter, month: +month, day: n - list[at] + 1 })
            if (at + 1 < list.length && list[at + 1] - n <= 3) out.push({ kind: 'T', calendar: letter, month: +month, day: n - list[at + 1] + 1 })
        }
    }
}

function candidatesOfDay(n, y, letters) {
    const out = []
    const { month, day } = cal.fromDayNumber(n)
    out.push({ kind: 'F', day, month })
    for (const [kind, anchor] of [['O', zr.easter(y)], ['K', zr.advent(y)], ['J', zr.orthodox(y)]]) {
        const off = n - anchor
        if (kind === 'K' && Math.abs(off) > 63) continue
        const [weeks, weekday] = zr.weeksAndWeekday(off)
        out.push({ kind, weeks, weekday })
    }
    for (let k = 0; k < 7; k++) {
        const b = cal.fromDayNumber(n - k)
        if (b.year === y) out.push({ kind: 'W', day: b.day, month: b.month, weekday: cal.weekday(n) })
    }
    calendarCandidates(n, out, letters)
    return out
}

function candidatesOfYear(days, y, letters) {
    let list
    if (days.length === 1) list = candidatesOfDay(days[0], y, letters)
    else {
        const per = days.map((n) => new Map(candidatesOfDay(n, y, letters).filter((c) => c.kind === 'T').map((c) => [ruleKey(c), c])))
        list = [...per[0].values()].filter((c) => per.every((m) => m.has(ruleKey(c))))
    }
    return new Map(list.filter((c) => sameDays(zr.baseDays(c, y), days)).map((c) => [ruleKey(c), c]))
}

const best = (cands) =>
    [...cands.values()].sort((a, b) => Preference.indexOf(a.kind) - Preference.indexOf(b.kind) ||
        (a.kind === 'W' ? ((a.day - 1) % 7 === 0 ? 0 : 1) - ((b.day - 1) % 7 === 0 ? 0 : 1) : 0))[0]

// Runs of years that one rule gives exactly. A holiday that the source leaves out when it
// falls on a Sunday may fall on a Sunday in the rule: that changes no day off.
function plainRuns(g, years) {
    const runs = []
    let cur
    for (const y of years) {
        if (!g.dates.has(y)) {
            const keep = cur && y === cur.to + 1 && new Map([...cur.cands].filter(([, c]) => {
                const days = zr.baseDays(c, y)
                return days.length > 0 && days.every((n) => cal.weekday(n) === 7)
            }))
            if (keep && keep.size) {
                cur.cands = keep
                cur.to = y
            }
            continue
        }
        const cands = candidatesOfYear(g.dates.get(y), y, g.calendars)
        if (cur && y === cur.to + 1) {
            const keep = new Map([...cur.cands].filter(([k]) => cands.has(k)))
            if (keep.size) {
                cur.cands = keep
                cur.to = y
                continue
            }
        }
        cur = { from: y, to: y, cands }
        runs.push(cur)
    }
    return runs
}

// One base rule with moves on given weekdays over the years of a block (the holiday in
// every one of them). mode 'move': the day moves; 'keep': the group holds the source's
// substitute days only, the base day stays; 'both': the group holds the day and, in some
// years, a second one after or before it.
function movedRule(g, years, mode, baseRule) {
    const sourceDays = new Set()
    for (const d of g.dates.values()) for (const n of d) sourceDays.add(n)
    const moves = new Map()
    const unmoved = new Set()
    for (const y of years) {
        const base = zr.baseDays(baseRule, y)
        if (base.length !== 1) return undefined
        const b = base[0]
        const wd = cal.weekday(b)
        if (g.notOnSunday && wd === 7 && !g.dates.has(y)) continue
        if (mode === 'move' && sourceDays.has(b)) {
            unmoved.add(wd)
            continue
        }
        if (mode === 'both' && !sourceDays.has(b)) return undefined
        const near = []
        for (let k = -7; k <= 7; k++) if (k !== 0 && sourceDays.has(b + k)) near.push(b + k)
        if (mode !== 'move' && near.length === 0) {
            unmoved.add(wd)
            continue
        }
        if (near.length !== 1) return undefined
        const move = { from: wd, dir: near[0] > b ? '>' : '<', to: cal.weekday(near[0]) }
        const known = moves.get(wd)
        if (known && (known.dir !== move.dir || known.to !== move.to)) return undefined
        moves.set(wd, move)
    }
    if (!moves.size || [...moves.keys()].some((wd) => unmoved.has(wd))) return undefined
    const rule = { ...baseRule, moves: [...moves.values()].sort((a, b) => a.from - b.from), keep: mode !== 'move' }
    const first = years[0], last = years[years.length - 1]
    const limited = { ...rule, from: first, to: last }
    for (const y of years) {
        const counted = (n) => !g.notOnSunday || cal.weekday(n) !== 7
        const want = (g.dates.get(y) ?? []).filter(counted)
        const got = zr.ruleDays(limited, y).filter((d) => mode === 'both' || d.substitute === (mode === 'keep')).map((d) => d.day).filter(counted)
        if (!sameDays(got, want)) return undefined
    }
    return rule
}

function mostCommonBase(g, years) {
    const count = new Map()
    for (const y of years) {
        if (!g.dates.has(y)) continue
        for (const [k, c] of candidatesOfYear(g.dates.get(y), y, g.calendars)) {
            if (c.kind === 'W') continue
            const e = count.get(k) ?? { c, n: 0 }
            e.n++
            count.set(k, e)
        }
    }
    return [...count.values()].sort((a, b) => b.n - a.n || Preference.indexOf(a.c.kind) - Preference.indexOf(b.c.kind))[0]?.c
}

const contiguousBlocks = (years) => {
    const blocks = []
    for (const y of years) {
        const last = blocks[blocks.length - 1]
        if (last && last[last.length - 1] === y - 1) last.push(y)
        else blocks.push([y])
    }
    return blocks
}

// The source's calendar tables end before our years do: a T rule that runs to the table's
// edge holds beyond it.
function widenToTable(rule) {
    const edge = { I: cal.sourceIslamicRange, H: cal.sourceHebrewRange }[rule.calendar]
    if (rule.kind !== 'T' || !edge) return rule
    const [lo, hi] = edge.map((n) => cal.yearOf(n))
    if (rule.from !== undefined && rule.from <= lo + 2) rule.from = undefined
    if (rule.to !== undefined && rule.to >= hi - 2) rule.to = undefined
    return rule
}

// The rules for one group: [{rule, single}] where single marks dates no rule could give.
function fitGroup(g) {
    const years = [...g.dates.keys()].sort((a, b) => a - b)
    const notOnSunday = (g.notOnSunday = /not on [^#]*sunday/i.test(g.rule))
    const blocks = notOnSunday ? [Years.filter((y) => y >= years[0] && y <= years[years.length - 1])] : contiguousBlocks(years)
    const out = []
    for (const block of blocks) {
        const runs = plainRuns(g, block)
        let rules = runs.map((r) => ({ rule: { ...best(r.cands), from: r.from, to: r.to }, cands: r.cands, single: r.cands.size === 0 || (r.from === r.to && runs.length > 1) }))
        if (runs.length > 1) {
            const base = mostCommonBase(g, block)
            const moved = base && (movedRule(g, block, 'move', base) || movedRule(g, block, 'both', base))
            if (moved) rules = [{ rule: { ...moved, from: block[0], to: block[block.length - 1] }, single: false }]
        }
        out.push(...rules)
    }
    // the same rule in every n-th year
    if (out.length > 2 && out.every((r) => r.rule.from === r.rule.to && r.cands)) {
        const step = out[1].rule.from - out[0].rule.from
        const common = new Map([...out[0].cands].filter(([k]) => out.every((r) => r.cands.has(k))))
        if (common.size && step > 1 && out.every((r, i) => r.rule.from === out[0].rule.from + i * step) && out[out.length - 1].rule.from + step > cal.LastYear) {
            return [{ rule: { ...best(common), from: out[0].rule.from, step }, single: false }]
        }
    }
    // a year with no rule at all: its days as single dates
    const result = []
    for (const r of out) {
        if (r.rule.kind === undefined) {
            for (const n of g.dates.get(r.rule.from)) {
                const { day, month } = cal.fromDayNumber(n)
                result.push({ rule: { kind: 'F', day, month, from: r.rule.from, to: r.rule.from }, single: true })
            }
        } else result.push({ rule: widenToTable(r.rule), single: r.single })
    }
    return result
}

// A substitute day of the source joins its holiday's rule as a "+" move where it can.
function substituteBase(sub, groups) {
    const own = groups.find((g) => !g.substitute && g.dayIndex === sub.dayIndex && g.rule === sub.rule)
    if (own) return own
    const m = /^substitutes (.+?)(?: if | and |$)/.exec(sub.rule)
    return m ? groups.find((g) => !g.substitute && g.dayIndex === sub.dayIndex && (g.rule === m[1] || g.rule.startsWith(m[1] + ' '))) : undefined
}

// The substitute groups of one holiday as one group.
function mergedSubstitutes(subs) {
    if (subs.length === 1) return subs[0]
    const dates = new Map()
    for (const s of subs) for (const [y, d] of s.dates) dates.set(y, [...new Set([...(dates.get(y) ?? []), ...d])].sort((a, b) => a - b))
    return { ...subs[0], dates }
}

function joinSubstitute(sub, base, fitted) {
    const rules = base && fitted.get(base)
    if (!rules || rules.length !== 1 || rules[0].rule.moves) return false
    const rule = rules[0].rule
    const years = Years.filter((y) => zr.inYears(rule, y))
    const joined = movedRule(sub, years, 'keep', { ...rule, from: undefined, to: undefined })
    if (joined) {
        rules[0].rule = { ...joined, from: rule.from, to: rule.to }
        return true
    }
    // the substitute days since (or until) some year only: split the rule there
    const subYears = [...sub.dates.keys()].sort((a, b) => a - b)
    const from = Math.max(subYears[0] - 6, rule.from ?? cal.FirstYear)
    for (let start = subYears[0]; start >= from; start--) {
        const inner = years.filter((y) => y >= start)
        const j = movedRule(sub, inner, 'keep', { ...rule, from: undefined, to: undefined })
        if (j) {
            const head = start > (rule.from ?? cal.FirstYear) ? [{ rule: { ...rule, to: start - 1 }, single: false }] : []
            rules.splice(0, 1, ...head, { rule: { ...j, from: start, to: rule.to }, single: false })
            return true
        }
    }
    return false
}

function fileRules(hd) {
    const groups = sourceGroups(hd)
    const fitted = new Map()
    for (const g of groups) if (!g.substitute) fitted.set(g, fitGroup(g))
    const byBase = new Map()
    for (const g of groups) {
        if (!g.substitute) continue
        const base = substituteBase(g, groups)
        if (!byBase.has(base)) byBase.set(base, [])
        byBase.get(base).push(g)
    }
    for (const [base, subs] of byBase) {
        const sub = mergedSubstitutes(subs)
        // a substitute day that counts otherwise than its holiday stays a rule of its own
        const alike = base && subs.every((g) => g.dayOff === base.dayOff)
        if (alike && joinSubstitute(sub, base, fitted)) continue
        const own = subs.map((g) => fitGroup(g))
        if (alike) {
            // a day that is not kept on some weekday, its substitute taking its place: one moved day
            const dates = new Map(base.dates)
            for (const [y, d] of sub.dates) dates.set(y, [...new Set([...(dates.get(y) ?? []), ...d])].sort((a, b) => a - b))
            const moved = fitGroup({ ...base, dates })
            if (moved.length < fitted.get(base).length + own.reduce((n, r) => n + r.length, 0) && !moved.some((r) => r.single)) {
                fitted.set(base, moved)
                continue
            }
        }
        subs.forEach((g, i) => fitted.set(g, own[i]))
    }
    const entries = []
    for (const [g, rules] of fitted) {
        for (const r of rules) entries.push({ group: g, ...r })
    }
    return { groups, entries }
}

// --- writing a file
const importance = (e) => (e.group.dayOff ? 0 : { public: 1, bank: 2, optional: 3, observance: 4 }[e.group.type] ?? 5)

function firstDay(e) {
    for (const y of [2025, ...Years]) {
        const d = zr.ruleDays(e.rule, y)
        if (d.length) return cal.dayNumber(2025, cal.fromDayNumber(d[0].day).month, cal.fromDayNumber(d[0].day).day)
    }
    return 0
}

function fileText(set, title, code, entries, notes) {
    const lines = [`# ${set.head(title, code)}`]
    for (const n of notes) lines.push(`# ${n}`)
    const sorted = entries
        .map((e, i) => ({ e, i, letter: zr.kindText(e.rule, !e.group.dayOff)[0], day: firstDay(e) }))
        .sort((a, b) => b.letter.charCodeAt(0) - a.letter.charCodeAt(0) || a.day - b.day || a.i - b.i)
    for (const { e } of sorted) {
        const fields = [fitName(e.group[set.nameField]).padEnd(NameWidth), zr.kindText(e.rule, !e.group.dayOff), ...zr.fieldTexts(e.rule)]
        lines.push(fields.map((f) => `"${f}"`).join(','))
    }
    lines.push('"ENDE"')
    return lines.join('\r\n') + '\r\n'
}

function regionFiles() {
    const hd = new Holidays()
    const files = []
    const english = hd.getCountries('en')
    const first = (code, ...names) => names.map((n) => cp437Name(n ?? '')).find((n) => n) || code
    // the title of each set: its language's name first
    const title = (code, de, en) => [first(code, de, en), first(code, en, de)]
    const join = (...parts) => [0, 1].map((i) => parts.map((p) => p[i]).join(', '))
    for (const [country, deName] of Object.entries(hd.getCountries('de'))) {
        const name = title(country, deName, english[country])
        files.push({ code: country, args: [country], titles: name })
        const statesEn = hd.getStates(country, 'en') ?? {}
        for (const [state, sde] of Object.entries(hd.getStates(country, 'de') ?? {})) {
            const sname = title(state, sde, statesEn[state])
            files.push({ code: `${country}-${state}`, args: [country, state], titles: join(name, sname) })
            const regionsEn = hd.getRegions(country, state, 'en') ?? {}
            for (const [region, rde] of Object.entries(hd.getRegions(country, state, 'de') ?? {})) {
                const rname = title(region, rde, regionsEn[region])
                files.push({ code: `${country}-${state}-${region}`, args: [country, state, region], titles: join(name, sname, rname) })
            }
        }
    }
    return files
}

// Both sets of one run: a report per set, in the order of NameSets.
function writeWorldFiles(only) {
    for (const set of NameSets) fs.mkdirSync(path.join(top, set.dir), { recursive: true })
    const reports = NameSets.map(() => ({ singles: [], dropped: [], moon: [] }))
    for (const f of regionFiles()) {
        if (only && !only.some((o) => f.code === o || f.code.startsWith(o + '-'))) continue
        const hd = new Holidays(...f.args)
        const { entries } = fileRules(hd)
        let kept = entries
        if (kept.length > MaxRules) {
            // single dates go first, then what counts least
            kept = [...entries].sort((a, b) => importance(a) - importance(b) || a.single - b.single).slice(0, MaxRules)
        }
        NameSets.forEach((set, i) => {
            const report = reports[i]
            const named = (list) => [...new Set(list.map((e) => fitName(e.group[set.nameField])))]
            const notes = []
            for (const n of named(entries.filter((e) => e.single))) {
                notes.push(set.singles(n))
                report.singles.push(`${f.code}: ${n}`)
            }
            if (kept !== entries) {
                const droppedNames = named(entries.filter((e) => !kept.includes(e)))
                notes.push(set.dropped(droppedNames.join(', ')))
                report.dropped.push(`${f.code}: ${droppedNames.join(', ')}`)
            }
            if (kept.some((e) => e.rule.calendar === 'I' && e.group.dayOff)) {
                notes.push(set.moon)
                report.moon.push(f.code)
            }
            const text = fileText(set, f.titles[i], f.code, kept, notes).normalize('NFC')
            fs.writeFileSync(path.join(top, set.dir, `FEIERTAG.${f.code}`), bytes437(text))
        })
        process.stdout.write(`${f.code} ${kept.length}\n`)
    }
    return reports
}

// --- the calendar tables header
const ymd = (n) => {
    const d = cal.fromDayNumber(n)
    return d.year * 10000 + d.month * 100 + d.day
}

function tablesHeader() {
    const lines = []
    const wrap = (items, indent) => {
        const rows = []
        let row = ''
        for (const it of items) {
            const piece = `${it},`
            if ((indent + row + ' ' + piece).length > 120) {
                rows.push(indent + row.trim())
                row = ''
            }
            row += ' ' + piece
        }
        if (row) rows.push(indent + row.trim())
        return rows
    }
    const first = cal.dayNumber(1900, 1, 1), last = cal.dayNumber(2100, 12, 31)
    const months = cal.islamicMonthStarts()
    let lastYear = cal.IslamicFirstYear
    for (const m of months) if (m.start <= last) lastYear = m.year
    const islamic = months.filter((m) => m.year <= lastYear)
    const sourceFrom = months.find((m) => m.fromSource), sourceTo = months.findLast((m) => m.fromSource)
    lines.push(`// Generated by tools/world_holidays/generate.mjs from date-holidays; do not edit.`)
    lines.push('#pragma once')
    lines.push('namespace zelo::calendartables {')
    lines.push('// clang-format off')
    lines.push('// First day of every Islamic month, as YYYYMMDD, from month 1 of IslamicFirstYear on, 12 a year, covering')
    lines.push('// every Islamic month that has a day in 1900-2100.')
    lines.push(`// The source's table holds ${sourceFrom.year}-${sourceTo.year} AH (${ymd(sourceFrom.start)}-${ymd(sourceTo.start)}); the months`)
    lines.push('// before and after are those of the tabular calendar, a day earlier as the source runs.')
    lines.push(`inline constexpr int IslamicFirstYear = ${cal.IslamicFirstYear};`)
    lines.push(`inline constexpr int IslamicLastYear = ${lastYear};`)
    lines.push('inline constexpr int IslamicMonthStart[] = {')
    lines.push(...wrap(islamic.map((m) => ymd(m.start)), '    '))
    lines.push('};')
    lines.push('// Chinese years, one per Gregorian year 1900..2100 in which its new year falls.')
    lines.push('struct ChineseYear {')
    lines.push('    int leapAfter;       // 0: no leap month; n: the leap month follows month n')
    lines.push('    int monthStart[13];  // YYYYMMDD of months 1..12 in order and the leap month in its place; unused entries 0')
    lines.push('};')
    lines.push('inline constexpr int ChineseFirstYear = 1900;')
    lines.push('inline constexpr ChineseYear ChineseYears[] = {')
    for (const y of cal.chineseYears(1900, 2100)) {
        const starts = y.months.map((m) => ymd(m.start))
        while (starts.length < 13) starts.push(0)
        // laid out as clang-format lays it out
        lines.push(`    {${y.leapAfter},`)
        lines.push(`     {${starts.slice(0, 11).join(', ')},`)
        lines.push(`      ${starts.slice(11).join(', ')}}},`)
    }
    lines.push('};')
    lines.push('// The 24 solar terms of each Gregorian year 1900..2100, as MMDD, index 0 = S1 (Lichun) .. 23 = S24 (Dahan).')
    lines.push('inline constexpr int SolarTermFirstYear = 1900;')
    lines.push('inline constexpr short SolarTerms[][24] = {')
    for (let y = 1900; y <= 2100; y++) {
        const terms = cal.solarTerms(y).map((n) => ymd(n) % 10000)
        lines.push(`    {${terms.slice(0, 12).join(', ')},`, `     ${terms.slice(12).join(', ')}},`)
    }
    lines.push('};')
    lines.push('// clang-format on')
    lines.push('}  // namespace zelo::calendartables')
    if (islamic[0].start > first) throw new Error('Islamic table starts too late')
    return lines.join('\n') + '\n'
}

// The licence and attribution of the data, taken from the package, beside the files of each set.
function writeLicence() {
    const pkg = JSON.parse(fs.readFileSync(path.join(here, 'node_modules/date-holidays/package.json')))
    const licence = fs.readFileSync(path.join(here, 'node_modules/date-holidays/LICENSE'), 'utf8')
    const attribution = licence.slice(licence.indexOf('<attribution>') + '<attribution>'.length, licence.indexOf('</attribution>')).trim()
    const text = `# Licence of the holiday data

The files \`FEIERTAG.*\` in this folder are adapted from the holiday data of date-holidays
${pkg.version} by ${pkg.author} (${pkg.homepage}): its rules were turned into ZELO's rule
language and its names into code page 437. That data is available under the Creative Commons
Attribution-ShareAlike 4.0 International licence (CC BY-SA 4.0,
https://creativecommons.org/licenses/by-sa/4.0/), and so are these files, under the same
licence. ZELO's own code is not covered by it.

The data of date-holidays relies on these articles and pages, whose authors are credited here:

${attribution}
`
    for (const set of NameSets) fs.writeFileSync(path.join(top, set.dir, 'LICENSE-date-holidays.md'), text)
}

const list = (items) => (items.length ? items.map((i) => `- ${i}`).join('\n') : '- none')

function writeReadme(report) {
    const text = `# Holiday files of every country

Generated by \`tools/world_holidays/generate.mjs\` from date-holidays ${sourceVersion}
(public holidays; its data is under CC BY-SA 4.0, see \`LICENSE-date-holidays.md\` beside this file).
One file per country (\`FEIERTAG.FR\`), state (\`FEIERTAG.US-CA\`) and region of a state
(\`FEIERTAG.DE-BY-A\`), each of at most ${MaxRules} rules. Days off are upper-case rules; bank holidays,
observances and half days (from noon on) are listed in lower case and not counted.

Every rule was proved against the source's days of 1901-2099: a holiday that follows no rule
of the rule language in some years is written as single dates (an F rule with one year) for
those years, and the file says so in a comment line.

## Days written as single dates
${list(report.singles)}

## Rules left out (more than ${MaxRules} in the file)
${list(report.dropped)}

## Where the source is unsure
Islamic holidays come from a table of month starts. Where a month begins when the new moon is
sighted, a holiday can fall a day earlier or later than listed. The source's table holds the
Islamic years ${cal.sourceIslamic[0].year}-${cal.sourceIslamic[cal.sourceIslamic.length - 1].year} AH (${ymd(cal.sourceIslamicRange[0])}-${ymd(cal.sourceIslamicRange[1])}); before and after, the
months are the tabular calendar's. Countries and regions with Islamic days off:

${report.moon.join(', ') || 'none'}
`
    fs.writeFileSync(path.join(top, 'data/holidays/world/README.md'), text)
}

function writeEnglishReadme(report) {
    const text = `# Holiday files with English names

The holiday files of the folder above, each with the same name in the same place below this
folder, with the holidays' names in English:

- \`FEIERTAG.BY\`, \`FEIERTAG.AT\`, \`FEIERTAG.CH-ZH\`, ...: the German states, Austria and the Swiss
  cantons, written by \`tools/holiday_files.py\` (what they count, and why: \`../DECISIONS.md\`);
- \`world/FEIERTAG.*\`: every country, state and region, generated by
  \`tools/world_holidays/generate.mjs\` from date-holidays ${sourceVersion}, its English names first;
  their index \`world/LAENDER.TXT\` names them in English (\`tools/world_holidays/regions.mjs\`).

Each file holds the same rules as its German twin, in the same order, with the same letters,
years, moves and days; only the names and the comment lines are English. The days off are
therefore those of the German files, checked against the source as \`../world/README.md\` says,
which also lists where the source is unsure. Names are in code page 437, at most ${NameWidth}
characters. The data of \`world/\` is under CC BY-SA 4.0, see \`world/LICENSE-date-holidays.md\`.

## Days written as single dates
${list(report.singles)}

## Rules left out (more than ${MaxRules} in the file)
${list(report.dropped)}
`
    fs.writeFileSync(path.join(top, 'data/holidays/en/README.md'), text)
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const only = process.argv.slice(2)
    if (!only.length || only.includes('--tables')) {
        fs.writeFileSync(path.join(top, 'src/calendar/calendar_tables.h'), tablesHeader())
        if (only.includes('--tables')) process.exit(0)
    }
    const [german, english] = writeWorldFiles(only.length ? only : undefined)
    if (!only.length) {
        writeReadme(german)
        writeEnglishReadme(english)
        writeLicence()
    }
}

export { candidatesOfYear, fileRules, fitGroup, regionFiles, sourceGroups }
