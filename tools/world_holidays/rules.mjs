// ZELO's holiday rules in JavaScript: resolving a rule for a year, as the program does, so
// the generator can prove every rule it writes against the source's dates.
import * as cal from './calendars.mjs'

const FirstTableYear = cal.FirstYear - 2
const LastTableYear = cal.LastYear + 2

// starts[letter][month] = sorted day numbers of that month's first day (for S: the term's day);
// lengths: a month's first day -> its length in days
export const lengths = { I: new Map(), H: new Map(), P: new Map(), B: new Map(), C: new Map() }
export const starts = (() => {
    const out = { I: {}, H: {}, P: {}, B: {}, C: {}, S: {} }
    const all = { I: [], H: [], P: [], B: [], C: [] }
    const add = (letter, month, start) => {
        ;(out[letter][month] ??= []).push(start)
        all[letter]?.push(start)
    }
    for (const s of cal.islamicMonthStarts()) add('I', s.month, s.start)
    for (const s of cal.hebrewMonthStarts()) add('H', s.month, s.start)
    for (const s of cal.persianMonthStarts(FirstTableYear, LastTableYear)) add('P', s.month, s.start)
    for (const s of cal.bengaliMonthStarts(FirstTableYear, LastTableYear)) add('B', s.month, s.start)
    for (const y of cal.chineseYears(FirstTableYear, LastTableYear)) {
        for (const m of y.months) {
            if (!m.leap) add('C', m.month, m.start)
            else all.C.push(m.start)
        }
    }
    for (let y = FirstTableYear; y <= LastTableYear; y++) cal.solarTerms(y).forEach((s, i) => add('S', i + 1, s))
    for (const letter of Object.keys(out)) for (const m of Object.keys(out[letter])) out[letter][m].sort((a, b) => a - b)
    for (const [letter, list] of Object.entries(all)) {
        const sorted = [...new Set(list)].sort((a, b) => a - b)
        for (let i = 0; i + 1 < sorted.length; i++) lengths[letter].set(sorted[i], sorted[i + 1] - sorted[i])
    }
    return out
})()

const easterCache = new Map()
const cached = (fn, tag) => (y) => {
    const k = tag + y
    if (!easterCache.has(k)) easterCache.set(k, fn(y))
    return easterCache.get(k)
}
export const easter = cached(cal.gregorianEaster, 'O')
export const orthodox = cached(cal.orthodoxEaster, 'J')
export const advent = cached(cal.firstAdvent, 'K')

const validDay = (y, m, d) => {
    const n = cal.dayNumber(y, m, d)
    const back = cal.fromDayNumber(n)
    return back.month === m && back.day === d ? n : undefined
}

// weeks w and weekday wd (1 = Monday) from a Sunday: the week ending on that Sunday is week 0
const fromSunday = (sunday, w, wd) => sunday + 7 * w + wd - 7
export function weeksAndWeekday(offset) {
    const w = Math.ceil(offset / 7)
    return [w, offset - 7 * w + 7]
}

// The days of a rule's base (without years and moves) in Gregorian year y.
export function baseDays(rule, y) {
    switch (rule.kind) {
        case 'F': {
            const n = validDay(y, rule.month, rule.day)
            return n === undefined ? [] : [n]
        }
        case 'O':
            return [fromSunday(easter(y), rule.weeks, rule.weekday)]
        case 'J':
            return [fromSunday(orthodox(y), rule.weeks, rule.weekday)]
        case 'K':
            return [fromSunday(advent(y), rule.weeks, rule.weekday)]
        case 'W': {
            const n = validDay(y, rule.month, rule.day)
            if (n === undefined) return []
            return [n + ((rule.weekday - cal.weekday(n) + 7) % 7)]
        }
        case 'T': {
            const list = starts[rule.calendar][rule.month] ?? []
            const out = []
            const length = lengths[rule.calendar]
            for (const s of list) {
                // a day past the month's end names none
                if (length && rule.day > (length.get(s) ?? 0)) continue
                const n = s + rule.day - 1
                if (cal.yearOf(n) === y) out.push(n)
            }
            return out
        }
    }
    return []
}

export const inYears = (rule, y) =>
    (rule.from === undefined || y >= rule.from) &&
    (rule.to === undefined || y <= rule.to) &&
    (!rule.step || (y - rule.from) % rule.step === 0)

export function moveTarget(move, n) {
    const wd = cal.weekday(n)
    if (move.dir === '>') return n + ((move.to - wd + 7) % 7 || 7)
    return n - ((wd - move.to + 7) % 7 || 7)
}

// The days of a rule in year y: [{day, substitute}]. A move can bring a day of the year
// before or after into y (1 January on a Saturday, kept on the Friday before).
export function ruleDays(rule, y) {
    const moves = rule.moves ?? []
    const out = []
    for (let yy = moves.length ? y - 1 : y; yy <= (moves.length ? y + 1 : y); yy++) {
        if (!inYears(rule, yy)) continue
        for (const n of baseDays(rule, yy)) {
            const move = moves.find((m) => m.from === cal.weekday(n))
            if (!move) {
                if (yy === y) out.push({ day: n, substitute: false })
            } else {
                if (rule.keep && yy === y) out.push({ day: n, substitute: false })
                const t = moveTarget(move, n)
                if (cal.yearOf(t) === y) out.push({ day: t, substitute: !!rule.keep })
            }
        }
    }
    return out.sort((a, b) => a.day - b.day)
}

// --- the rule's text fields
const pad2 = (n) => String(n).padStart(2, ' ')

export function yearsText(rule) {
    const from = rule.from !== undefined && rule.from > cal.FirstYear ? rule.from : undefined
    const to = rule.to !== undefined && rule.to < cal.LastYear ? rule.to : undefined
    if (rule.step) return `${rule.from}-/${rule.step}`
    if (from !== undefined && from === to) return String(from)
    if (from === undefined && to === undefined) return ''
    return `${from ?? ''}-${to ?? ''}`
}

export function kindText(rule, listedOnly) {
    const parts = [listedOnly ? rule.kind.toLowerCase() : rule.kind]
    const years = yearsText(rule)
    if (years) parts.push(years)
    if (rule.moves?.length) {
        const moves = rule.moves.map((m) => cal.WeekdayNames[m.from - 1] + m.dir + cal.WeekdayNames[m.to - 1])
        moves[0] = (rule.keep ? '+' : '') + moves[0]
        parts.push(...moves)
    }
    return parts.join(' ')
}

export function fieldTexts(rule) {
    switch (rule.kind) {
        case 'F':
            return [String(rule.day), pad2(rule.month)]
        case 'O':
        case 'J':
        case 'K':
            return [String(rule.weeks), cal.WeekdayNames[rule.weekday - 1]]
        // as the program's writer lays them out: weekday or month right-aligned in three
        case 'W':
            return [`${rule.day}.${rule.month}`, cal.WeekdayNames[rule.weekday - 1].padStart(3, ' ')]
        case 'T':
            return [String(rule.day), `${rule.calendar}${rule.month}`.padStart(3, ' ')]
    }
}

// --- reading a rule file (CP437 bytes) back into rules, as far as the generator writes them
const Cp437High =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
    'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0'
export const fromCp437 = (buf) => [...buf].map((b) => (b < 0x80 ? String.fromCharCode(b) : Cp437High[b - 0x80])).join('')

export function parseRuleFile(buf) {
    const rules = []
    for (const line of fromCp437(buf).split('\r\n')) {
        if (!line || line.startsWith('#')) continue
        const fields = [...line.matchAll(/"([^"]*)"/g)].map((m) => m[1])
        if (fields[0].toUpperCase().startsWith('END')) break
        const [name, kindField, a, b] = fields
        const parts = kindField.trim().split(/\s+/)
        const letter = parts.shift()
        const rule = { name: name.trimEnd(), dayOff: letter === letter.toUpperCase(), kind: letter.toUpperCase() }
        if (parts.length && /^[-\d]/.test(parts[0])) {
            const years = parts.shift()
            let m
            if ((m = /^(\d+)-\/(\d+)$/.exec(years))) Object.assign(rule, { from: +m[1], step: +m[2] })
            else if ((m = /^(\d*)-(\d*)$/.exec(years))) Object.assign(rule, { from: m[1] ? +m[1] : undefined, to: m[2] ? +m[2] : undefined })
            else Object.assign(rule, { from: +years, to: +years })
        }
        if (parts.length) {
            rule.keep = parts[0].startsWith('+')
            rule.moves = parts.map((p) => {
                const m = /^\+?(\w\w)([<>])(\w\w)$/.exec(p)
                return { from: m[1] === 'FT' ? 0 : cal.WeekdayNames.indexOf(m[1]) + 1, dir: m[2], to: cal.WeekdayNames.indexOf(m[3]) + 1 }
            })
        }
        const wd = (t) => cal.WeekdayNames.indexOf(t.trim()) + 1
        switch (rule.kind) {
            case 'F': Object.assign(rule, { day: +a, month: +b }); break
            case 'O': case 'J': case 'K': Object.assign(rule, { weeks: +a, weekday: wd(b) }); break
            case 'W': {
                const [d, m] = a.split('.').map(Number)
                Object.assign(rule, { day: d, month: m, weekday: wd(b) })
                break
            }
            case 'T': Object.assign(rule, { day: +a, calendar: b.trim()[0], month: +b.trim().slice(1) }); break
        }
        rules.push(rule)
    }
    return rules
}

// The days off of a file's rules in year y, as "YYYY-MM-DD" -> name. A move "FT>.." takes
// a day off another rule's day (any rule of the file, listed ones too).
export function daysOff(rules, y) {
    const out = new Map()
    const onHoliday = (r) => r.moves?.find((m) => m.from === 0)
    const taken = new Map()
    for (const r of rules) for (const d of ruleDays({ ...r, moves: r.moves?.filter((m) => m.from !== 0) }, y)) taken.set(d.day, (taken.get(d.day) ?? 0) + 1)
    for (const r of rules) {
        if (!r.dayOff) continue
        const ft = onHoliday(r)
        for (let d of ruleDays({ ...r, moves: r.moves?.filter((m) => m.from !== 0) }, y)) {
            if (ft && taken.get(d.day) > 1) d = { day: moveTarget({ dir: ft.dir, to: ft.to }, d.day), substitute: false }
            const { year, month, day } = cal.fromDayNumber(d.day)
            const date = `${year}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`
            if (!out.has(date)) out.set(date, r.name + (d.substitute ? ' (Ersatz)' : ''))
        }
    }
    return out
}
