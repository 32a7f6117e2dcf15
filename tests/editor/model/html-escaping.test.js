import { test } from 'node:test';
import assert from 'node:assert/strict';
import { esc } from '../../../editor/model/escape.js';

test('esc escapes the markup characters and nothing else', () => {
  const cases = [
    [null, ''],
    [undefined, ''],
    ['', ''],
    [0, '0'],
    [false, 'false'],
    ['Tom & Jerry', 'Tom &amp; Jerry'],
    ['<img src=x onerror=alert(1)>', '&lt;img src=x onerror=alert(1)&gt;'],
    ['say "hi"', 'say &quot;hi&quot;'],
    ["it's", "it's"],
    ['&amp;', '&amp;amp;'],
  ];
  for (const [input, expected] of cases) assert.equal(esc(input), expected, String(input));
});
