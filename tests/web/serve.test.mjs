// The site server of ./play --web and of these tests: only files inside the site folder.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';

import {fileFor} from '../../hosts/web/serve.mjs';

test('a request names a file inside the site or none', () => {
  const root = path.resolve('/srv/site');
  const cases = [
    ['/', '/srv/site/index.html'],
    ['/assets/Add%20some%20White.m4a', '/srv/site/assets/Add some White.m4a'],
    ['/assets/?x=1', '/srv/site/assets/index.html'],
    ['/../etc/passwd', '/srv/site/etc/passwd'],  // URL parsing takes the dots away first
    ['/%2e%2e/%2e%2e/etc/passwd', '/srv/site/etc/passwd'],  // so do escaped ones
    ['/assets/..%2f..%2fsecret', null],
    ['/a%00b', null],
    ['/%E0%A4%A', null],  // not UTF-8
  ];
  for (const [url, expected] of cases) assert.equal(fileFor(root, url), expected, url);
});
